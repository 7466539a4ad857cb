// A tiny FTP server on 127.0.0.1 for the FTP client's tests: one account, passive data connections,
// folders and files kept in memory, and only the commands the uploader's requests use. Every wait is
// bounded, so a broken client fails its test instead of hanging it.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace grim::test {

// One thread runs Serve and handles one client at a time, while the test's thread asks HasFolder
// and File what arrived. Folders and files belong to the server and not to a session, so they last
// over several logins.
class LoopbackFtpServer {
public:
    LoopbackFtpServer(std::string iUser, std::string iPassword)
        : mUser(std::move(iUser)), mPassword(std::move(iPassword)) {
        // Listen fills mPort before the thread exists, so Address needs no lock. The thread starts
        // in the body, not in the initializer list, because mThread is declared before the flag,
        // mutex and maps that Serve uses.
        mListener = Listen(mPort);
        mThread = std::thread([this] { Serve(); });
    }

    ~LoopbackFtpServer() {
        // Set before the shutdown wakes the accept, so that the loop sees it and ends.
        mStopping = true;
        ::shutdown(mListener, SHUT_RDWR);
        // Joined before the listener is closed, so the thread never waits on a descriptor that is
        // gone. A running session holds this up until its client quits, hangs up or stays silent
        // for five seconds.
        mThread.join();
        ::close(mListener);
    }

    std::string Address() const { return "ftp://127.0.0.1:" + std::to_string(mPort); }

    bool HasFolder(const std::string& iPath) {
        std::lock_guard<std::mutex> lock(mMutex);
        return mFolders.count(iPath) != 0;
    }

    std::string File(const std::string& iPath) {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto it = mFiles.find(iPath);
        // The marker tells a file that was never stored from an empty one.
        return it == mFiles.end() ? std::string("<missing>") : it->second;
    }

private:
    // The port is left at 0, so the system picks a free one, and getsockname reads it back in
    // network order. Control and data listeners are both made here.
    static int Listen(int& outPort) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd, 4);
        socklen_t length = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        outPort = ntohs(address.sin_port);
        return fd;
    }

    // Waits at most 5000 ms. A closed connection counts as readable too, and the recv after it
    // then returns 0.
    static bool Readable(int iFd) {
        pollfd entry{iFd, POLLIN, 0};
        return ::poll(&entry, 1, 5000) > 0;
    }

    static int Accept(int iListener) { return Readable(iListener) ? ::accept(iListener, nullptr, nullptr) : -1; }

    // MSG_NOSIGNAL keeps a client that has hung up from killing the test process with SIGPIPE.
    static void Send(int iFd, const std::string& iText) { (void)::send(iFd, iText.data(), iText.size(), MSG_NOSIGNAL); }

    // Takes one byte at a time, so nothing after the line is lost. False means the client hung up
    // or was silent too long.
    static bool ReadLine(int iFd, std::string& outLine) {
        outLine.clear();
        char character;
        while (Readable(iFd) && ::recv(iFd, &character, 1, 0) == 1) {
            if (character == '\n') {
                if (!outLine.empty() && outLine.back() == '\r') outLine.pop_back();
                return true;
            }
            outLine += character;
        }
        return false;
    }

    // Makes an absolute path with single slashes, the form used as key in mFolders and mFiles:
    // "b/" in "/a" gives "/a/b", and "c" in "/" goes through "//c" to "/c".
    std::string Resolve(const std::string& iCwd, const std::string& iName) const {
        std::string path = !iName.empty() && iName[0] == '/' ? iName : iCwd + "/" + iName;
        std::string clean;
        for (char character : path) {
            if (character == '/' && !clean.empty() && clean.back() == '/') continue;
            clean += character;
        }
        while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
        return clean;
    }

    void Serve() {
        while (!mStopping) {
            const int control = Accept(mListener);
            if (control < 0) continue;
            Session(control);
            ::close(control);
        }
    }

    void Session(int iControl) {
        Send(iControl, "220 ready\r\n");
        std::string line;
        std::string user;
        bool loggedIn = false;
        std::string cwd = "/";
        int passive = -1;
        while (ReadLine(iControl, line)) {
            const size_t space = line.find(' ');
            const std::string command = line.substr(0, space);
            const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
            // Held for one command and released before the next line is awaited, so the test can
            // look in between. A transfer keeps it until the data has ended.
            std::lock_guard<std::mutex> lock(mMutex);
            if (command == "USER") {
                user = argument;
                Send(iControl, "331 password please\r\n");
            } else if (command == "PASS") {
                loggedIn = user == mUser && argument == mPassword;
                Send(iControl, loggedIn ? "230 logged in\r\n" : "530 login incorrect\r\n");
            } else if (!loggedIn) {
                // Only USER and PASS are tested above this, so anything else, even QUIT, is
                // refused until the login.
                Send(iControl, "530 not logged in\r\n");
            } else if (command == "PWD") {
                Send(iControl, "257 \"" + cwd + "\"\r\n");
            } else if (command == "CWD") {
                const std::string target = Resolve(cwd, argument);
                if (mFolders.count(target)) cwd = target;
                Send(iControl, mFolders.count(target) ? "250 ok\r\n" : "550 no such folder\r\n");
            } else if (command == "EPSV") {
                int port = 0;
                passive = Listen(port);
                Send(iControl, "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n");
            } else if (command == "TYPE" || command == "REST") {
                Send(iControl, command == "REST" ? "350 ok\r\n" : "200 ok\r\n");
            } else if (command == "MKD") {
                const std::string target = Resolve(cwd, argument);
                const bool made = mFolders.insert(target).second;
                Send(iControl, made ? "257 \"" + target + "\" created\r\n" : "550 exists\r\n");
            } else if (command == "SIZE") {
                const auto it = mFiles.find(Resolve(cwd, argument));
                Send(iControl, it == mFiles.end() ? "550 no such file\r\n"
                                                  : "213 " + std::to_string(it->second.size()) + "\r\n");
            } else if (command == "NLST" || command == "STOR") {
                const int data = passive >= 0 ? Accept(passive) : -1;
                Send(iControl, "150 data\r\n");
                if (command == "NLST") {
                    for (const auto& [path, text] : mFiles) {
                        // The folder is cut off the name: in "/a" the file "/a/x.txt" is sent as
                        // "x.txt".
                        if (path.rfind(cwd + "/", 0) == 0) Send(data, path.substr(cwd.size() + 1) + "\r\n");
                    }
                } else {
                    std::string content;
                    char buffer[4096];
                    ssize_t count;
                    // The client marks the end of the file by closing the data connection.
                    while (Readable(data) && (count = ::recv(data, buffer, sizeof(buffer), 0)) > 0) {
                        content.append(buffer, static_cast<size_t>(count));
                    }
                    mFiles[Resolve(cwd, argument)] = content;
                }
                // Closing before the 226 tells an NLST client that the list is complete.
                if (data >= 0) ::close(data);
                ::close(passive);
                passive = -1;
                Send(iControl, "226 done\r\n");
            } else if (command == "QUIT") {
                Send(iControl, "221 bye\r\n");
                break;
            } else {
                Send(iControl, "502 not implemented\r\n");
            }
        }
        // Frees a data port that was announced but not used by a transfer.
        if (passive >= 0) ::close(passive);
    }

    std::string mUser;
    std::string mPassword;
    int mListener = -1;
    int mPort = 0;
    std::thread mThread;
    std::atomic<bool> mStopping{false};
    // Guards mFolders and mFiles, which both threads use.
    std::mutex mMutex;
    std::set<std::string> mFolders{"/"};
    std::map<std::string, std::string> mFiles;
};

}  // namespace grim::test
