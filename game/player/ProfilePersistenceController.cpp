#include "game/player/ProfilePersistenceController.h"

namespace grim {

ProfileLoadRequest ProfilePersistenceController::LoadProfile() {
    ProfileLoadRequest request;
    request.status = ProfileLoadRequest::Status::Failed;
    request.failReason = ProfileLoadRequest::LoadResult::FileMissing;
    return request;
}

bool ProfilePersistenceController::SaveProfile(PlayerProfile&, bool) { return false; }

}  // namespace grim
