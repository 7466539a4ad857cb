/*
 * Each FTP operation here is one blocking libcurl transfer on a handle of its own. The constructor
 * settles the server address once and leaves it empty when it is unusable. The public methods then
 * hand Perform a path and a small set-up lambda. Perform checks the request, builds the address,
 * sets the shared options, runs the lambda and turns the outcome into an FtpResult. After
 * construction only the warning flag changes.
 */
#include "engine/platform/CurlFtpClient.h"

#include <cstring>
#include <memory>

#include <curl/curl.h>
#include <strings.h>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/Settings.h"

namespace grim {

namespace {
// Without a write callback libcurl would print received data to standard output. Returning the
// full size reports it all as consumed; a smaller number would end the transfer with an error.
size_t Discard(char*, size_t iSize, size_t iCount, void*) { return iSize * iCount; }

// Borrows the text, which must outlive the transfer; offset counts the bytes already handed over.
struct Upload {
    const std::string* text;
    size_t offset = 0;
};

// Copies the next piece on each call. With a 16384-byte buffer, a text of 40000 bytes goes out as
// 16384, 16384 and 7232; a further call returns 0, which libcurl takes as the end of the data.
size_t ReadUpload(char* outBuffer, size_t iSize, size_t iCount, void* iUpload) {
    auto* upload = static_cast<Upload*>(iUpload);
    const size_t count = std::min(iSize * iCount, upload->text->size() - upload->offset);
    std::memcpy(outBuffer, upload->text->data() + upload->offset, count);
    upload->offset += count;
    return count;
}

// libcurl asks about once a second, also while it waits for a silent server.
int StopWhenInterrupted(void* iClient, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl end the transfer, so Perform returns a failed result.
    return static_cast<const IFtpClient*>(iClient)->interrupted() ? 1 : 0;
}

FtpResult Refused(const char* iReason) {
    FtpResult result;
    result.error = iReason;
    return result;
}
}  // namespace

CurlFtpClient::CurlFtpClient(const Settings& iSettings)
    : mServer(iSettings.Get(SettingKey::ErrorLogServer)),
      mUser(iSettings.Get(SettingKey::ErrorLogUser)),
      mPassword(iSettings.Get(SettingKey::ErrorLogPassword)) {
    if (mServer.empty()) {
        mServerProblem = "errorLogServer is empty";
        return;
    }
    // A setting without a scheme is taken as plain FTP; one with another scheme, such as http,
    // keeps it and is turned down by the next check.
    if (mServer.find("://") == std::string::npos) mServer = "ftp://" + mServer;
    if (strncasecmp(mServer.c_str(), "ftp://", 6) != 0 && strncasecmp(mServer.c_str(), "ftps://", 7) != 0) {
        mServerProblem = "errorLogServer is not an ftp or ftps address";
        // An empty mServer is what Perform tests to refuse requests, so a rejected address must
        // not stay here.
        mServer.clear();
        return;
    }
    while (!mServer.empty() && mServer.back() == '/') mServer.pop_back();
}

FtpResult CurlFtpClient::Perform(const std::string& iPath, const std::function<void(CURL*)>& iSetup) const {
    if (mServer.empty()) {
        // Told once, at the first request: nothing in the game uploads unless asked to.
        if (!mWarned.exchange(true)) Log::Warning("FtpClient: " + mServerProblem + "; error logs cannot be uploaded");
        return Refused("No error-log server is set");
    }
    if (!IsSafePath(iPath)) return Refused("The path is refused");
    if (interrupted()) return Refused("The request was interrupted");
    // At the first upload, not at start-up: most runs upload nothing.
    CurlLibrary::EnsureInitialized();
    // The handle is released on every way out, including the early return below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) return Refused("Unable to create a request");

    std::string url = mServer;
    // Starts past the leading slash and escapes each segment alone, so the separators survive:
    // "/logs/a b.txt" adds "/logs" and "/a%20b.txt". A trailing slash yields one last empty
    // segment and is thereby kept, which tells libcurl that the path is a folder.
    size_t start = 1;
    while (start <= iPath.size()) {
        const size_t end = std::min(iPath.find('/', start), iPath.size());
        char* escaped = curl_easy_escape(easy.get(), iPath.data() + start, static_cast<int>(end - start));
        url += "/";
        url += escaped ? escaped : "";
        curl_free(escaped);
        start = end + 1;
    }
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(easy.get(), CURLOPT_USERNAME, mUser.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PASSWORD, mPassword.c_str());
    // Keeps libcurl from using signals for timeouts, which matters when transfers run on worker
    // threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutMilliseconds));
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Discard);
    // libcurl calls the progress callback only while this option is 0; without it an interruption
    // would go unnoticed during the transfer.
    curl_easy_setopt(easy.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFOFUNCTION, &StopWhenInterrupted);
    // Cast to the interface first, because StopWhenInterrupted casts the void pointer back to
    // exactly that type.
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFODATA, static_cast<const IFtpClient*>(this));
    // Runs after the shared options, so an operation can add to them or override them.
    iSetup(easy.get());

    FtpResult result;
    const CURLcode code = curl_easy_perform(easy.get());
    // Read after a failure too, so the caller can see the server's last reply code; it is 0 when
    // no reply came.
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.code);
    result.ok = code == CURLE_OK;
    if (!result.ok) result.error = curl_easy_strerror(code);
    return result;
}

FtpResult CurlFtpClient::ListNames(const std::string& iFolder) {
    std::string folder = iFolder;
    // The slash makes libcurl list a folder instead of fetching a file: "/logs" becomes "/logs/",
    // and an empty name becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return Perform(folder, [](CURL* iEasy) { curl_easy_setopt(iEasy, CURLOPT_DIRLISTONLY, 1L); });
}

FtpResult CurlFtpClient::MakeFolder(const std::string& iFolder) {
    // Perform sees only "/", while iFolder goes unescaped into the command, so it has to be
    // checked here.
    if (!IsSafePath(iFolder)) return Refused("The path is refused");
    const std::string command = "MKD " + iFolder;
    // libcurl does not copy the list, so it must live until Perform returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> commands(curl_slist_append(nullptr, command.c_str()),
                                                                          &curl_slist_free_all);
    return Perform("/", [&](CURL* iEasy) {
        // Drops the listing of "/" that would otherwise follow; the MKD command is the whole
        // purpose of the request.
        curl_easy_setopt(iEasy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(iEasy, CURLOPT_QUOTE, commands.get());
    });
}

FtpResult CurlFtpClient::FileSize(const std::string& iPath) {
    // Makes libcurl ask about the file without downloading its content.
    return Perform(iPath, [](CURL* iEasy) { curl_easy_setopt(iEasy, CURLOPT_NOBODY, 1L); });
}

FtpResult CurlFtpClient::Store(const std::string& iPath, const std::string& iText) {
    // A local is enough, since Perform returns only when the transfer is over.
    Upload upload{&iText};
    return Perform(iPath, [&](CURL* iEasy) {
        curl_easy_setopt(iEasy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(iEasy, CURLOPT_READFUNCTION, &ReadUpload);
        curl_easy_setopt(iEasy, CURLOPT_READDATA, &upload);
        // curl_easy_setopt is variadic, so the value must have exactly the type the option
        // expects.
        curl_easy_setopt(iEasy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(iText.size()));
    });
}

}  // namespace grim
