/*
 * Checks which addresses count as web addresses and what two openers do with them.
 * LoggingUrlOpener only records and logs, while DesktopUrlOpener starts a real program, here a
 * small script that writes down the arguments it was given. A LogCapture is created before Open is
 * called, so the tests can count entries by level and confirm that the address text stays out of
 * them.
 */
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/LoggingUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

TEST(UrlOpenerTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    // The scheme matches in either case and needs something after it. Shell characters such as $(
    // are accepted, so launching must not involve a shell, while a space or line break is refused.
    for (const Case c : {Case{"https://example.org/app?id=1&x=$(y)", true}, Case{"HTTP://example.org", true},
                         Case{"", false}, Case{"https://", false}, Case{"file:///etc/passwd", false},
                         Case{"-x https://a", false}, Case{"javascript:alert(1)", false},
                         Case{"https://a b", false}, Case{"https://a\nb", false}}) {
        EXPECT_EQ(IUrlOpener::IsWebAddress(c.address), c.openable) << c.address;
    }
}

// The addresses are settings, and setting values never reach the log (nor the error reports made from it).
bool LogMentions(const LogCapture& iLog, const std::string& iText) {
    for (const auto& entry : iLog.entries()) {
        if (entry.message.find(iText) != std::string::npos) return true;
    }
    return false;
}

TEST(UrlOpenerTest, HeadlessOpenerOnlyLogs) {
    LogCapture log;
    LoggingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.org/social"));
    EXPECT_FALSE(opener.Open(""));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/social"}));
    // One entry for the accepted address; the two refused ones account for the warnings below.
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_FALSE(LogMentions(log, "example.org"));
    EXPECT_FALSE(LogMentions(log, "/etc/passwd"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(UrlOpenerTest, DesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    const auto folder = test::MakeTempFolder("opener");
    const auto script = folder / "opener.sh";
    const auto record = folder / "arguments";
    // The script writes the argument count and the first argument to a .tmp file, then renames it.
    // The record therefore appears under its final name only when complete, and the polling loop
    // cannot read half of it.
    ASSERT_TRUE(Files::WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.string() + ".tmp\"\n"
                                         "mv \"" + record.string() + ".tmp\" \"" + record.string() + "\"\n"));
    // The script is started as a program, so it needs the execute bit.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    // Each of these would run a command if a shell read the address.
    const std::string address = "https://example.org/a?b=1;touch${IFS}" + (folder / "pwned").string() +
                                "&c=$(touch${IFS}" + (folder / "pwned2").string() + ")|`id`";
    DesktopUrlOpener opener(script.string());
    LogCapture log;
    ASSERT_TRUE(opener.Open(address));
    EXPECT_FALSE(LogMentions(log, "example.org"));
    // Open may return before the script has finished, so this waits up to 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && !Files::Exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text;
    ASSERT_TRUE(Files::ReadText(record, text));
    EXPECT_EQ(text, "1\n" + address + "\n");
    // ${IFS} gives touch its space without putting one in the address, which IsWebAddress would
    // refuse.
    EXPECT_FALSE(Files::Exists(folder / "pwned"));
    EXPECT_FALSE(Files::Exists(folder / "pwned2"));
}

TEST(UrlOpenerTest, DesktopOpenerReportsAMissingProgram) {
    LogCapture log;
    DesktopUrlOpener opener("/nonexistent/opener");
    // The failed launch has to be known by the time Open returns, not only in a child process.
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace grim
