#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace orvane {

namespace {

// iconv with "skip what cannot be converted": on an invalid or unmappable sequence one input
// byte is dropped and conversion goes on.
std::string convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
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
  iconv_close(cd);
  return out;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "GBK", gbk); }

std::string utf8ToGbk(std::string_view utf8) { return convert("GBK", "UTF-8", utf8); }

}  // namespace orvane
