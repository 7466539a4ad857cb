#include "engine/assets/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace grim {

namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

Table& Instance() {
    static Table sTable;
    return sTable;
}
}  // namespace

int ShaderProperty::ToId(std::string_view iName) {
    Table& table = Instance();
    std::lock_guard lock(table.mutex);
    std::string name(iName);
    auto found = table.ids.find(name);
    if (found != table.ids.end()) return found->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(name);
    table.ids.emplace(std::move(name), id);
    return id;
}

std::string ShaderProperty::NameOf(int iId) {
    Table& table = Instance();
    std::lock_guard lock(table.mutex);
    if (iId < 0 || static_cast<size_t>(iId) >= table.names.size()) return {};
    return table.names[static_cast<size_t>(iId)];
}

int ShaderProperty::MainTex() {
    static const int sId = ToId("_MainTex");
    return sId;
}

int ShaderProperty::Color() {
    static const int sId = ToId("_Color");
    return sId;
}

int ShaderProperty::Alpha() {
    static const int sId = ToId("_Alpha");
    return sId;
}

}  // namespace grim
