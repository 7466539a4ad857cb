/*
 * Name and id lookups go to one table shared by the process, and three common ids are kept in
 * function statics so their strings are looked up once.
 */
#include "engine/assets/ShaderProperty.h"

#include "engine/core/NameTable.h"

namespace grim {

namespace {
// Built on first use, so static initializers elsewhere can already ask for ids.
NameTable& Table() {
    static NameTable sTable;
    return sTable;
}
}  // namespace

int ShaderProperty::ToId(std::string_view iName) { return Table().ToId(iName); }

std::string ShaderProperty::NameOf(int iId) { return Table().NameOf(iId); }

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
