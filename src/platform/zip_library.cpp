#include "platform/zip_library.h"

#include <dlfcn.h>

namespace orvane {

namespace {

struct Loaded {
  ZipLibrary functions;
  std::string problem;  // empty when every function was found
};

Loaded load() {
  Loaded loaded;
  // The library stays loaded for the life of the process: zips may be read at any time.
  void* handle = dlopen(ORVANE_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    loaded.problem = why != nullptr ? why : "cannot load " ORVANE_LIBZIP_SONAME;
    return loaded;
  }
#define ORVANE_ZIP_LOOK_UP(name)                                                     \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (loaded.functions.name == nullptr && loaded.problem.empty())                    \
    loaded.problem = ORVANE_LIBZIP_SONAME " has no " #name;
  ORVANE_ZIP_FUNCTIONS(ORVANE_ZIP_LOOK_UP)
#undef ORVANE_ZIP_LOOK_UP
  return loaded;
}

}  // namespace

const ZipLibrary* zipLibrary(std::string& whyNot) {
  static const Loaded loaded = load();
  if (!loaded.problem.empty()) {
    whyNot = loaded.problem;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace orvane
