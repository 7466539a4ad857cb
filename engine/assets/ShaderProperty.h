// Interned ids of material property names ("_MainTex", "_Alpha" ...): materials key their values by
// id, so a per-frame property write compares integers, not strings. Ids are stable for the process.
#pragma once

#include <string>
#include <string_view>

namespace grim {

class ShaderProperty {
public:
    // The id of the name, made on first use; safe from any thread.
    static int ToId(std::string_view iName);
    // The name of an id; empty for an id never made.
    static std::string NameOf(int iId);

    // Ids of the names the game uses most.
    static int MainTex();
    static int Color();
    static int Alpha();
};

}  // namespace grim
