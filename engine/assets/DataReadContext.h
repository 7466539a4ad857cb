// The state of one JSON asset read: its path, the database for referenced assets, and the first
// failure, which rejects the whole file.
#pragma once

#include <string>

namespace grim {

class AssetDatabase;

class DataReadContext {
public:
    DataReadContext(std::string iPath, AssetDatabase& iDatabase) : mPath(std::move(iPath)), mDatabase(iDatabase) {}

    const std::string& path() const { return mPath; }
    AssetDatabase& database() const { return mDatabase; }
    bool failed() const { return mFailed; }
    const std::string& error() const { return mError; }
    // Keeps the first reason.
    void Fail(const std::string& iReason) {
        if (!mFailed) mError = iReason;
        mFailed = true;
    }
    // Names where the first failure happened (the innermost place only).
    void Locate(const std::string& iWhere) {
        if (!mFailed || mLocated) return;
        mError = iWhere + ": " + mError;
        mLocated = true;
    }

private:
    std::string mPath;
    AssetDatabase& mDatabase;
    bool mFailed = false;
    bool mLocated = false;
    std::string mError;
};

}  // namespace grim
