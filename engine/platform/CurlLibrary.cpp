/*
 * A single std::call_once runs libcurl's global set-up; callers arriving meanwhile wait for it.
 */
#include "engine/platform/CurlLibrary.h"

#include <mutex>

#include <curl/curl.h>

namespace grim {

void CurlLibrary::EnsureInitialized() {
    static std::once_flag sOnce;
    std::call_once(sOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace grim
