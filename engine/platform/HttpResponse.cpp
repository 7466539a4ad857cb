#include "engine/platform/HttpResponse.h"

#include <strings.h>

namespace grim {

std::string HttpResponse::Header(const std::string& iName) const {
    for (const auto& [name, value] : headers) {
        if (strcasecmp(name.c_str(), iName.c_str()) == 0) return value;
    }
    return {};
}

bool HttpResponse::HasHeader(const std::string& iName) const {
    for (const auto& [name, value] : headers) {
        if (strcasecmp(name.c_str(), iName.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace grim
