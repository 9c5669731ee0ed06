// The content downloader against a real loopback server: what it asks for, in which order, what
// it installs and records, and how it meets the faults of a content server and a device.
#include "progress/activities/download/DownloadManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "foundation/content/ResUtil.h"
#include "foundation/core/EventManager.h"
#include "progress/activities/ActivityManager.h"
#include "progress/activities/download/DownloadHelper.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/profile/ProfileManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/store/SettingsStore.h"
#include "testkit/EngineHarness.h"
#include "testkit/LocalServer.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {
namespace fs = std::filesystem;

// The handler answers 404 to a path outside this base, and gets() cuts its length off the front of
// each logged request.
const std::string kBase = "/sumlace_res/android/v6/";
const std::string kManifest = "Version/project.version";
const std::string kPack = "Activity/christmas.ab";
const std::string kTable = "Config/activity_en.json";

std::string md5(const std::string& s) { return crypto::md5Hex(s); }

// What the content server holds, changeable while it runs.
struct Content {
    std::mutex mutex;
    std::map<std::string, std::string> files;   // path under the base -> body
    std::map<std::string, std::string> served;  // path -> a body other than the file's (a broken copy)
    std::map<std::string, int> status;          // path -> an error status to answer with
    std::string editionMd5 = "edition-1";
    bool listAll = true;                        // the manifest lists every file
    bool upperCaseMd5 = false;                  // the manifest writes its sums in capitals
    std::set<std::string> unlisted;
    std::string endless; // a path whose body never ends
    std::map<std::string, int> failFirst; // path -> how many requests for it fail before one is served
    std::atomic<bool> holdPack{false};

    std::string manifest() {
        Json list = {{"Activity", Json::object()}, {"Config", Json::object()}};
        for (const auto& [path, body] : files) {
            if (unlisted.count(path)) continue;
            const std::string group = path.substr(0, path.find('/'));
            std::string sum = md5(body);
            if (upperCaseMd5)
                std::transform(sum.begin(), sum.end(), sum.begin(), [](unsigned char c) { return std::toupper(c); });
            list[group][path] = sum;
        }
        return Json{{"app_version", 6}, {"md5", editionMd5}, {"fileList", list}}.dump();
    }
};

// Unchecked, as a configuration never makes one: the downloader guards its paths on its own.
std::shared_ptr<ActivityBase> activity(int id, const std::string& name) {
    auto a = std::make_shared<ActivityBase>();
    a->initFromJson({{"id", id}, {"eventName", name}, {"startTime", 0}, {"endTime", 4102444799000LL}, {"appVersion", 2}});
    return a;
}

class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResUtil::setPersistentDataFolder(data.path());
        DownloadManager::Instance().retryDelay = 0.2f;
        content.files = {{kPack, "pack bytes"}, {kTable, R"([{"id": 1, "key": "christmas", "value": "Christmas"}])"}};
        server.http().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.path.substr(std::min(req.path.size(), kBase.size()));
            if (path == kPack) test::pumpUntil([&] { return !content.holdPack.load(); }, [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            std::lock_guard lock(content.mutex);
            if (!content.endless.empty() && path == content.endless) {
                res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                    const std::string block(65536, '[');
                    for (int i = 0; i < 100000; ++i)
                        if (!sink.write(block.data(), block.size())) return false;
                    return false;
                });
                return;
            }
            if (req.path.rfind(kBase, 0) != 0) {
                res.status = 404;
                return;
            }
            if (auto it = content.failFirst.find(path); it != content.failFirst.end() && it->second > 0) {
                --it->second;
                res.status = 503;
                return;
            }
            if (auto it = content.status.find(path); it != content.status.end()) {
                res.status = it->second;
                res.set_content("<html>error</html>", "text/html");
                return;
            }
            if (auto it = content.served.find(path); it != content.served.end()) {
                res.set_content(it->second, "application/octet-stream");
                return;
            }
            if (path == kManifest) {
                res.set_content(content.manifest(), "application/json");
                return;
            }
            auto it = content.files.find(path);
            if (it == content.files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server.start();
        HttpConstants::setOriginOverride(server.origin());
        ActivityManager::Instance().addActivity(activity(7, "christmas"));
    }
    void TearDown() override { content.holdPack = false; }

    // What one caller heard. The result is empty until the answer comes, and ends counts the
    // answers, so a second call of the callback can be told from the first.
    struct Run {
        std::optional<DownloadResult> result;
        std::string error;
        int ends = 0;
        std::vector<float> progress;
        bool done() const { return ends > 0; }
    };
    // Starts downloadAll into `run` (kept by the caller) and returns at once.
    void start(Run& run, bool fromLogin = true) {
        // Both callbacks keep a reference to run, so it must outlive the calls they make.
        DownloadManager::Instance().downloadAll(
            [&run](DownloadResult r, const std::string& e) {
                run.result = r;
                run.error = e;
                ++run.ends;
            },
            [&run](float p) { run.progress.push_back(p); }, fromLogin);
    }
    // Runs frames of 0.1 until the condition holds; false tells the test that it did not come
    // about.
    bool pump(const std::function<bool()>& until) {
        return test::pumpUntil(until, [this] { h.frame(0.1f); });
    }
    Run download(bool fromLogin = true) {
        // The log is emptied first, so a gets() after this call covers this run alone.
        server.clearRequests();
        Run run;
        start(run, fromLogin);
        EXPECT_TRUE(pump([&] { return run.done(); }));
        // Anything a finished run left behind would show in the next frames.
        h.frames(3, 0.1f);
        return run;
    }
    // A new start of the app: the accepted manifest is forgotten, the files stay.
    void restartApp() {
        DownloadManager::Release();
        ProfileManager::Release();
    }
    // The paths as the server logged them, in order and without the base. The cut does not look at
    // what it removes, so it fits requests under kBase.
    std::vector<std::string> gets() const {
        std::vector<std::string> out;
        for (const auto& p : server.requests()) out.push_back(p.substr(kBase.size()));
        return out;
    }
    fs::path root() const { return ResUtil::PersistDataPath(); }
    std::string installed(const std::string& path) const { return files::readText(root() / path).value_or("<none>"); }
    // A missing record reads as an empty object and a damaged one as null, so contains() answers
    // false for both. The value is a fresh copy: indexing an absent key does not touch the file.
    Json record() const { return json::parse(files::readText(root() / "Version/local.version").value_or("{}")).value_or(Json()); }

    // The harness's context goes first: the managers drop their downloads while the server
    // and the folder are still there.
    Content content;
    test::LocalServer server;
    test::TempDir data;
    test::EngineHarness h;
};

TEST_F(DownloadManagerTest, AFreshDownloadThenNothingThenOnlyTheChangedFile) {
    LogCapture log;
    Run first = download();
    EXPECT_EQ(first.result, DownloadResult::Succeed);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.ends, 1);
    // The order is part of the check: the manifest has to come first, since it says what to expect
    // of the rest, then the pack, then the table.
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kPack, kTable}));
    // The accepted manifest stands for 0.1. One file of two is half the way from there to 1, so
    // 0.1 + 0.9 / 2 = 0.55; the last file shows 0.99, and 1 is kept for the finished run.
    EXPECT_EQ(first.progress, (std::vector<float>{0.1f, 0.55f, 0.99f, 1.f}));
    EXPECT_EQ(installed(kPack), "pack bytes");
    EXPECT_EQ(installed(kTable), content.files[kTable]);
    // The staging folder carries the task's name, "login", and must be gone once its files are
    // installed.
    EXPECT_FALSE(fs::exists(root() / "login_temp"));
    EXPECT_EQ(record()["Activity"][kPack], md5("pack bytes"));
    EXPECT_EQ(record()["Config"][kTable], md5(content.files[kTable]));
    EXPECT_TRUE(log.contains("[DownloaderTask] finish : login"));
    EXPECT_EQ(ProfileManager::Instance().projectVersionMd5, "edition-1");

    // The same run: the accepted manifest is reused and every file is recorded.
    const auto recordTime = fs::last_write_time(root() / "Version/local.version");
    Run second = download();
    EXPECT_EQ(second.result, DownloadResult::Succeed);
    EXPECT_TRUE(gets().empty());
    // With nothing to fetch there are no steps between the manifest's 0.1 and the end.
    EXPECT_EQ(second.progress, (std::vector<float>{0.1f, 1.f}));
    EXPECT_FALSE(fs::exists(root() / "login_temp"));
    // The same write time shows that a run which installs nothing leaves the record alone.
    EXPECT_EQ(fs::last_write_time(root() / "Version/local.version"), recordTime);

    // A new start sees a new edition in which only the table changed.
    {
        // The lock ends with this block, before the next run makes the handler want it.
        std::lock_guard lock(content.mutex);
        content.files[kTable] = R"([{"id": 1, "key": "christmas", "value": "Christmas Trip"}])";
        content.editionMd5 = "edition-2";
    }
    // Without the restart the accepted manifest would be used again, as in the second run, and the
    // new edition would go unseen.
    restartApp();
    Run third = download();
    EXPECT_EQ(third.result, DownloadResult::Succeed);
    // The pack's recorded md5 still equals the one in the new manifest, so it is not asked for.
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kTable}));
    EXPECT_EQ(installed(kTable), content.files[kTable]);
    EXPECT_EQ(record()["Config"][kTable], md5(content.files[kTable]));
}

// Capital hex digits once made every start fetch every file again.
TEST_F(DownloadManagerTest, ManifestSumsInCapitalsAreTheSameSums) {
    content.upperCaseMd5 = true;
    Run first = download();
    EXPECT_EQ(first.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kPack, kTable}));
    EXPECT_EQ(installed(kPack), "pack bytes");
    {
        std::lock_guard lock(content.mutex);
        content.editionMd5 = "edition-2";
    }
    restartApp();
    Run second = download();
    EXPECT_EQ(second.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), std::vector<std::string>{kManifest});
}

// The manifest promises the md5 of "pack bytes". The server answers once with other bytes and a
// good status, once with 404, and both must use up the tries and end in Error.
TEST_F(DownloadManagerTest, AFileThatDoesNotMatchItsMd5IsNeverInstalled) {
    DownloadManager::Instance().maxTries = 2;
    // An error page with a success status, and a file missing on the server.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "error page");
        restartApp();
        // The restart dropped the instance along with its settings, so the limits are set again on
        // the new one.
        DownloadManager::Instance().maxTries = 2;
        DownloadManager::Instance().retryDelay = 0.2f;
        // Pack and record are taken away so that the second round starts as unrecorded as the
        // first.
        files::remove(root() / kPack);
        files::remove(root() / "Version/local.version");
        {
            std::lock_guard lock(content.mutex);
            content.served.clear();
            content.status.clear();
            if (missing) content.status[kPack] = 404;
            else content.served[kPack] = "<html>sorry</html>";
        }
        Run run = download();
        EXPECT_EQ(run.result, DownloadResult::Error);
        EXPECT_EQ(run.ends, 1);
        const auto got = gets();
        // Exactly maxTries requests for the pack: fewer would mean no retry, more would mean the
        // bound is not kept.
        EXPECT_EQ(std::count(got.begin(), got.end(), kPack), 2) << "bounded tries";
        EXPECT_FALSE(fs::exists(root() / kPack));
        // What verified is installed and recorded; the failed file is not recorded.
        EXPECT_EQ(installed(kTable), content.files[kTable]);
        EXPECT_TRUE(record()["Config"].contains(kTable));
        // The record may lack the whole Activity group, since nothing in it was installed; that
        // passes as well.
        EXPECT_FALSE(record().contains("Activity") && record()["Activity"].contains(kPack));
        EXPECT_FALSE(fs::exists(root() / "login_temp"));
        // A failed run must take its task away too, not only a successful one.
        EXPECT_FALSE(DownloadManager::Instance().hasTask("login"));
    }
}

TEST_F(DownloadManagerTest, AnItemTheManifestDoesNotListIsSkipped) {
    // The server still has the file; only its line in the manifest is gone. Without a listed md5
    // there is nothing to check it against, so it is left out and the run still succeeds.
    content.unlisted = {kPack};
    LogCapture log;
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kTable}));
    EXPECT_TRUE(log.contains("not in the manifest, skipped: " + kPack));
}

TEST_F(DownloadManagerTest, ManifestFailuresEndTheCallWithError) {
    // arrange runs under the content lock, so it edits the maps directly; locking there again
    // would hang on the plain mutex.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string error;
    };
    // A bad status comes back with the path and the code in its message, while a body that does
    // not parse gives Error with no message.
    const std::vector<Case> cases = {
        {"status", [&] { content.status[kManifest] = 404; }, "Download Version/project.version with error : HTTP 404"},
        {"not json", [&] { content.served[kManifest] = "not json"; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartApp();
        {
            std::lock_guard lock(content.mutex);
            // What the earlier case set is cleared first; otherwise its 404 would hide the broken
            // body, as status is looked up before served.
            content.status.clear();
            content.served.clear();
            c.arrange();
        }
        Run run = download();
        EXPECT_EQ(run.result, DownloadResult::Error);
        EXPECT_EQ(run.error, c.error);
        // The first step, 0.1, belongs to an accepted manifest, so here no progress is reported at
        // all.
        EXPECT_EQ(run.progress, std::vector<float>{});
        // One request: the manifest is not tried again and no content is asked for without it.
        EXPECT_EQ(gets().size(), 1u);
    }
    // No server at all.
    restartApp();
    // Started only to get a real loopback origin, then stopped, so that nothing listens there when
    // the download connects.
    test::LocalServer gone;
    gone.start();
    HttpConstants::setOriginOverride(gone.origin());
    gone.stop();
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Error);
    EXPECT_EQ(run.error, "timeout");
}

// Callers wait for the fetch of their own world: one that ended mid-fetch holds up no later one.
TEST_F(DownloadManagerTest, AWorldThatEndsWhileItsManifestIsFetchedLeavesTheNextOneToFetchItsOwn) {
    Run early;
    {
        test::EngineHarness ended;
        ResUtil::setPersistentDataFolder(data.path());
        HttpConstants::setOriginOverride(server.origin());
        start(early);
    }
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed);
    h.frames(10, 0.1f);
    EXPECT_EQ(early.ends, 0) << "the ended world's caller is never answered";
}

TEST_F(DownloadManagerTest, TwoCallersAtOnceShareOneFetchAndAreEachAnsweredOnce) {
    server.clearRequests();
    Run a, b;
    // Both calls are made before any frame runs, so the second finds the first still unanswered.
    start(a);
    start(b);
    ASSERT_TRUE(pump([&] { return a.done() && b.done(); }));
    // Extra frames, so that a caller answered twice would be caught by the counts below.
    h.frames(5, 0.1f);
    EXPECT_EQ(a.ends, 1);
    EXPECT_EQ(b.ends, 1);
    EXPECT_EQ(a.result, DownloadResult::Succeed);
    EXPECT_EQ(b.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kPack, kTable}));
}

TEST_F(DownloadManagerTest, AnActivityMadeDuringARunIsFetchedBeforeItsCallerHearsSucceed) {
    // Put in place before the first request, so the manifest that the first run accepts already
    // lists the summer pack.
    content.files["Activity/summer.ab"] = "summer pack";
    content.holdPack = true;
    server.clearRequests();
    Run first, second;
    start(first);
    // The first request is the manifest and the second the held pack, so by now the first run has
    // settled what it wants, without the summer pack.
    ASSERT_TRUE(pump([&] { return server.requests().size() >= 2; })); // the pack request hangs
    ActivityManager::Instance().addActivity(activity(8, "summer"));
    bool packThereWhenAnswered = false;
    // Not start(), because the callback has to look at the disk at the moment it is answered. A
    // look after the pump would also pass if the file arrived late.
    DownloadManager::Instance().downloadAll(
        [&](DownloadResult r, const std::string&) {
            second.result = r;
            ++second.ends;
            packThereWhenAnswered = fs::exists(root() / "Activity/summer.ab");
        },
        nullptr, true);
    // Let go only after the second call, which makes sure that call comes in the middle of a run.
    content.holdPack = false;
    ASSERT_TRUE(pump([&] { return first.done() && second.done(); }));
    EXPECT_EQ(first.result, DownloadResult::Succeed);
    EXPECT_EQ(second.result, DownloadResult::Succeed);
    EXPECT_TRUE(packThereWhenAnswered);
    EXPECT_EQ(installed("Activity/summer.ab"), "summer pack");
}

TEST_F(DownloadManagerTest, AManifestWithoutMd5IsNeverTakenAsCurrent) {
    content.editionMd5 = "";
    ASSERT_EQ(download().result, DownloadResult::Succeed);
    restartApp();
    // The files and their record outlive the restart, so this second run has the manifest alone to
    // fetch.
    download();
    EXPECT_EQ(gets(), std::vector<std::string>{kManifest});
    EXPECT_EQ(ProfileManager::Instance().projectVersionMd5, "");
}

TEST_F(DownloadManagerTest, StagedLeftoversAreUsedOnlyWhenTheyVerify) {
    // An interrupted earlier run left the right pack, a wrong table and a stray file.
    files::writeAtomic(root() / "login_temp" / kPack, "pack bytes");
    files::writeAtomic(root() / "login_temp" / kTable, "stale table");
    files::writeAtomic(root() / "login_temp/Activity/other.ab", "stray");
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed);
    // The staged pack has the md5 of the manifest and saves its request; the stale table does not
    // and is fetched.
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kTable}));
    EXPECT_EQ(installed(kPack), "pack bytes");
    EXPECT_EQ(installed(kTable), content.files[kTable]);
    // No wanted item names the stray file, so it is not installed and goes away with the staging
    // folder.
    EXPECT_FALSE(fs::exists(root() / "Activity/other.ab"));
    EXPECT_FALSE(fs::exists(root() / "login_temp"));
}

TEST_F(DownloadManagerTest, AnUnreadableStagedFileCountsAsAbsent) {
    // Permission bits do not stop root, so the unreadable file cannot be arranged there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fs::path staged = root() / "login_temp" / kPack;
    files::writeAtomic(staged, "pack bytes");
    // The bytes are right and the file exists, but it cannot be read and so cannot be verified.
    // The run has to fetch the pack instead of failing.
    fs::permissions(staged, fs::perms::none);
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kPack, kTable}));
    EXPECT_EQ(installed(kPack), "pack bytes");
}

TEST_F(DownloadManagerTest, AFailedInstallLeavesTheInstalledContentAsItWas) {
    // The old pack stands in no record, so the run wants the new one and has something to replace.
    files::writeAtomic(root() / kPack, "old pack");
    // Something in the way of the table's copy beside its target.
    fs::create_directories(root() / (kTable + ".part") / "in_the_way");
    // The name of the table's copy is taken by a folder, and the entry inside keeps a plain remove
    // from clearing it.
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Error);
    EXPECT_NE(run.error.find("cannot install " + kTable), std::string::npos) << run.error;
    // The pack downloaded well and comes first in order, yet it is still the old one: a file that
    // cannot be installed holds back the whole set, and the pack's own copy is cleaned up.
    EXPECT_EQ(installed(kPack), "old pack");
    EXPECT_FALSE(fs::exists(root() / kTable));
    EXPECT_FALSE(fs::exists(root() / (kPack + ".part")));
    // A record written here would make the next run take the old content for the new.
    EXPECT_FALSE(fs::exists(root() / "Version/local.version"));

    // Once the way is clear the staged files install without being fetched again.
    fs::remove_all(root() / (kTable + ".part"));
    // The same manager goes on, so its accepted manifest counts as current and the empty request
    // log below includes it.
    Run again = download(false);
    EXPECT_EQ(again.result, DownloadResult::Succeed);
    EXPECT_TRUE(gets().empty());
    EXPECT_EQ(installed(kPack), "pack bytes");
}

// Folders of the download tree planted as links to someone else's folder: each is replaced by a
// folder of its own, and the outside folder keeps exactly what it had.
TEST_F(DownloadManagerTest, FoldersThatAreLinksAreReplacedNotWrittenThrough) {
    const fs::path slcache = data.path() / "slcache";
    for (const std::string folder : {"", "login_temp", "login_temp/Activity", "Activity", "Version"}) {
        SCOPED_TRACE("slcache/" + folder);
        fs::remove_all(slcache); // the link of the case before, never its target
        restartApp();
        test::TempDir outside;
        files::writeAtomic(outside / "christmas.ab", "someone else's");
        files::writeAtomic(outside / "project.version", "someone else's");
        const fs::path at = folder.empty() ? slcache : slcache / folder;
        fs::create_directories(at.parent_path());
        fs::create_directory_symlink(outside.path(), at);
        Run run = download();
        EXPECT_EQ(run.result, DownloadResult::Succeed) << run.error;
        EXPECT_EQ(installed(kPack), "pack bytes");
        EXPECT_FALSE(files::isLink(at));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(outside.path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names.size(), 2u) << "nothing came or went outside";
        EXPECT_EQ(files::readText(outside / "christmas.ab").value_or(""), "someone else's");
        EXPECT_EQ(files::readText(outside / "project.version").value_or(""), "someone else's");
    }
}

// A part file planted as a link to someone else's file: the download replaces the link and
// never writes through it.
TEST_F(DownloadManagerTest, APartFileThatIsALinkIsNotWrittenThrough) {
    test::TempDir outside;
    files::writeAtomic(outside / "precious", "someone else's");
    fs::create_directories(root() / "login_temp/Activity");
    fs::create_symlink(outside / "precious", root() / "login_temp" / (kPack + ".part"));
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed) << run.error;
    EXPECT_EQ(installed(kPack), "pack bytes");
    EXPECT_EQ(files::readText(outside / "precious").value_or(""), "someone else's");
}

// A staged leftover that is a link (here to a device that never ends) is removed unread.
TEST_F(DownloadManagerTest, AStagedLinkIsRemovedUnread) {
    fs::create_directories(root() / "login_temp/Activity");
    fs::create_symlink("/dev/zero", root() / "login_temp" / kPack);
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed) << run.error;
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kPack, kTable}));
    EXPECT_EQ(installed(kPack), "pack bytes");
}

// A server that never ends a file's body: the transfer stops at the limit of its kind, as an
// error of that file, and leaves no file behind.
TEST_F(DownloadManagerTest, AFileOverItsKindsLimitIsAnErrorOfThatFile) {
    content.endless = kTable;
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Error);
    EXPECT_NE(run.error.find(kTable), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("larger than " + std::to_string(DownloadHelper::fileLimit(kTable)) + " bytes"),
              std::string::npos)
        << run.error;
    EXPECT_FALSE(fs::exists(root() / kTable));
    EXPECT_FALSE(fs::exists(root() / "login_temp" / (kTable + ".part")));
    EXPECT_EQ(installed(kPack), "pack bytes") << "the other files still arrive";
}

// Each file has its own tries: two failures of the pack leave the table all of its own.
TEST_F(DownloadManagerTest, EachFileGetsItsOwnTries) {
    const int tries = DownloadManager::Instance().maxTries;
    ASSERT_GE(tries, 2);
    content.failFirst = {{kPack, tries - 1}, {kTable, tries - 1}};
    Run run = download();
    EXPECT_EQ(run.result, DownloadResult::Succeed) << run.error;
    EXPECT_EQ(installed(kPack), "pack bytes");
    EXPECT_EQ(installed(kTable), content.files[kTable]);
}

TEST(DownloadLimits, EachKindOfFileHasItsLimit) {
    EXPECT_EQ(DownloadHelper::fileLimit("Activity/christmas.ab"), 64u << 20);
    EXPECT_LT(DownloadHelper::fileLimit("Config/activity_en.json"), DownloadHelper::fileLimit("Activity/christmas.ab"));
    EXPECT_LT(DownloadHelper::fileLimit("Config/activity_en.json"), DownloadHelper::fileLimit("Activity/art.png"));
}

TEST_F(DownloadManagerTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    // Drops the fixture's own activity, so the bad names are the only ones left and no pack
    // request is expected.
    ActivityManager::Release();
    // The length of the name keeps the ids apart: "../evil" gets 107, "a/b" 103, ".." 102, "/abs"
    // 104, "back\slash" 110 and "sp ace" 106.
    for (const char* name : {"../evil", "a/b", "..", "/abs", "back\\slash", "sp ace"})
        ActivityManager::Instance().addActivity(activity(100 + static_cast<int>(std::string(name).size()), name));
    LogCapture log;
    Run run = download();
    // A refused name is passed over like an unlisted item; it does not fail the run for the rest.
    EXPECT_EQ(run.result, DownloadResult::Succeed);
    EXPECT_EQ(gets(), (std::vector<std::string>{kManifest, kTable}));
    EXPECT_TRUE(log.contains("[CommonDownloader] refused the path Activity/../evil.ab"));
    EXPECT_TRUE(log.contains("[CommonDownloader] refused the path Activity/a/b.ab"));
    EXPECT_FALSE(fs::exists(data.path() / "evil.ab"));
}

// The frame loop never waits on the network: frames go on while a slow server sends a large file.
TEST(DownloadFrames, FramesAdvanceWhileALargeFileArrivesSlowly) {
    test::EngineHarness h;
    test::TempDir data;
    ResUtil::setPersistentDataFolder(data.path());
    const std::string big(4u << 20, 'z');
    const std::string table = "[]";
    test::LocalServer server;
    server.http().Get(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.path.substr(kBase.size());
        if (path == kManifest) {
            res.set_content(Json{{"md5", "m"}, {"fileList", {{"Activity", {{kPack, md5(big)}}}, {"Config", {{kTable, md5(table)}}}}}}.dump(),
                            "application/json");
        } else if (path == kPack) {
            res.set_content_provider(big.size(), "application/octet-stream",
                                     [&](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         return sink.write(big.data() + offset, std::min<size_t>(256u << 10, big.size() - offset));
                                     });
        } else {
            res.set_content(table, "application/json");
        }
    });
    server.start();
    HttpConstants::setOriginOverride(server.origin());
    ActivityManager::Instance().addActivity(activity(7, "christmas"));

    std::optional<DownloadResult> result;
    int framesWhileFetching = 0;
    DownloadManager::Instance().downloadAll([&](DownloadResult r, const std::string&) { result = r; }, nullptr, true);
    ASSERT_TRUE(test::pumpUntil([&] { return result.has_value(); }, [&] {
        if (net::HttpClient::runningCount() > 0) ++framesWhileFetching;
        h.frame();
    }));
    EXPECT_EQ(result, DownloadResult::Succeed);
    EXPECT_GT(framesWhileFetching, 20);
    EXPECT_EQ(fs::file_size(fs::path(ResUtil::PersistDataPath()) / kPack), big.size());
}

} // namespace
} // namespace sl
