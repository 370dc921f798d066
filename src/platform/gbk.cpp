#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

namespace orvane {

namespace {

// A conversion descriptor opened once per thread and direction: opening one looks the
// converter up again, which costs more than converting a line.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (open()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t descriptor() const { return cd_; }

 private:
  iconv_t cd_;
};

// iconv with "skip what cannot be converted": on an invalid or unmappable sequence one input
// byte is dropped and conversion goes on.
std::string convert(const Converter& converter, std::string_view in) {
  if (!converter.open()) return {};
  iconv_t cd = converter.descriptor();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // from the initial state
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL (truncated last character): skip one byte.
    ++inPtr;
    --inLeft;
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  thread_local const Converter fromGbk("UTF-8", "GBK");
  return convert(fromGbk, gbk);
}

std::string utf8ToGbk(std::string_view utf8) {
  thread_local const Converter toGbk("GBK", "UTF-8");
  return convert(toGbk, utf8);
}

bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int more = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      more = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

}  // namespace orvane
