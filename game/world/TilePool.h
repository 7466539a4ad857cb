// Keeps idle instances of every tile template under "Enviroment Root", so the road is built during
// a run without creating objects. Initialized by the start-up after the databases.
#pragma once

namespace grim {

// [placeholder] no tile instances are made ready yet
class TilePool {
public:
    static void Initialize();
};

}  // namespace grim
