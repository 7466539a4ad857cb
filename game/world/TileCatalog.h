// The tile templates grouped by tile set and by kind, built by the tile database at start-up. The
// path designer draws the road from it and the tutorial picks its scripted tiles from it.
#pragma once

namespace grim {

// [placeholder] no tile sets are catalogued yet
class TileCatalog {};

}  // namespace grim
