/*
 * Turns a load result into one line of log text, looking up the enumeration names through
 * switches.
 */
#include "game/player/ProfileLoadRequest.h"

namespace grim {

namespace {

const char* StatusName(ProfileLoadRequest::Status iStatus) {
    switch (iStatus) {
        case ProfileLoadRequest::Status::None: return "None";
        case ProfileLoadRequest::Status::Loading: return "Loading";
        case ProfileLoadRequest::Status::Completed: return "Completed";
        case ProfileLoadRequest::Status::Failed: return "Failed";
    }
    // A value outside the enumeration gives empty text, so building the log line still works.
    return "";
}

const char* ReasonName(ProfileLoadRequest::LoadResult iReason) {
    switch (iReason) {
        case ProfileLoadRequest::LoadResult::Ok: return "Ok";
        case ProfileLoadRequest::LoadResult::UnableToConnect: return "UnableToConnect";
        case ProfileLoadRequest::LoadResult::FileMissing: return "FileMissing";
        case ProfileLoadRequest::LoadResult::FileCorrupted: return "FileCorrupted";
        case ProfileLoadRequest::LoadResult::UnableToSerialize: return "UnableToSerialize";
    }
    return "";
}

}  // namespace

std::string ProfileLoadRequest::ToString() const {
    std::string text = std::string("ProfileLoadRequest (") + (type == Type::Cloud ? "Cloud" : "Local") + "): Profile is " +
                       (profile ? "loaded" : "null") + " Status: " + StatusName(status) + " ";
    // The reason is added only on failure, since failReason otherwise just keeps its initial Ok. A
    // failed cloud load reads "ProfileLoadRequest (Cloud): Profile is null Status: Failed Fail
    // Reason : FileCorrupted".
    if (status == Status::Failed) text += std::string("Fail Reason : ") + ReasonName(failReason);
    return text;
}

}  // namespace grim
