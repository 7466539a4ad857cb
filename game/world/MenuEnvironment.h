// The scene behind the main window and the end-of-run screen: the menu tile with both characters,
// the props and the awakening animation. Its tile is the first tile of every run's road. One of
// the world's single objects; the menu state drives it.
#pragma once

namespace grim {

class Tile;

// [placeholder] the menu scene is not built yet: only its switch is kept
class MenuEnvironment {
public:
    void Initialize();
    void Enable(bool iWarmup, bool iPlayAnimation);
    // iCharactersPropAwakePose puts the characters into their awake pose.
    void Disable(bool iCharactersPropAwakePose);
    bool enabled() const { return mEnabled; }
    // Called every menu frame with the unscaled frame time.
    void Update(float iDeltaTime);
    void OnRunStart();
    // The road builder hands the menu tile back through this when it leaves the path.
    void EnvironmentReleaseHandler(Tile* iTile);
    Tile* environmentTile() const { return nullptr; }

private:
    bool mEnabled = false;
};

}  // namespace grim
