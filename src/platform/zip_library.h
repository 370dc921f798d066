#pragma once
#include <zip.h>

#include <string>

namespace orvane {

// The libzip functions the zip campaigns use.
// clang-format off
#define ORVANE_ZIP_FUNCTIONS(X)                                                                  \
  X(zip_open) X(zip_open_from_source) X(zip_discard) X(zip_source_buffer_create)                 \
  X(zip_source_free) X(zip_get_num_entries) X(zip_get_name) X(zip_stat_init) X(zip_stat_index)   \
  X(zip_compression_method_supported) X(zip_fopen_index) X(zip_fread) X(zip_fclose)              \
  X(zip_error_init) X(zip_error_init_with_code) X(zip_error_strerror) X(zip_error_fini)
// clang-format on

// libzip, loaded the first time a zip is read rather than when the game starts: a game
// played from folders never maps it, nor the crypto library it brings (about 1.5 MB of
// memory at start).
struct ZipLibrary {
#define ORVANE_ZIP_POINTER(name) decltype(&::name) name = nullptr;
  ORVANE_ZIP_FUNCTIONS(ORVANE_ZIP_POINTER)
#undef ORVANE_ZIP_POINTER
};

// The loaded library, or null (with `whyNot` set) when it cannot be loaded. Loaded once;
// safe to call from any thread.
const ZipLibrary* zipLibrary(std::string& whyNot);

}  // namespace orvane
