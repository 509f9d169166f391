// The update commands against a loopback feed: packages signed by a real minisign key, a real
// program file replaced in a temporary folder, and a recorded restart.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "commands/dispatcher.h"
#include "commands/update_commands.h"
#include "fake_service/fake_service.h"
#include "testing/fake_app_handle.h"
#include "testing/minisign_signer.h"
#include "testing/temp_dir.h"
#include "update/pending_update.h"

namespace talmo::update {
namespace {

using commands::Reply;
using fake_service::FakeService;

// The trusted comment a release tool writes for `file` of `version` on this platform.
std::string vouching(const std::string& file, const std::string& version = "0.3.0",
                     const std::string& platform = "linux-x86_64") {
  return "timestamp:1767225600\tfile:" + file + "\tversion:" + version + "\tplatform:" + platform;
}

// Compared with the whole message, so any change of wording in the command shows up here.
constexpr const char* kNoPending = "Update error: No pending update — call check_for_update first";

// Binary mode and stream iterators keep every byte, whitespace included, for exact comparison with
// the package.
std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real commands through a dispatcher against a local HTTP service. publish sets what the
// service hands out, while check and install send a command and block until it ends. mu_ guards
// what the service's handlers, the command callbacks and the test body share.
class UpdateCommandsTest : public ::testing::Test {
 protected:
  UpdateCommandsTest() : runtime_(2) {
    // Runs on a server thread at request time, so it serves whatever publish stored last.
    service_.get("/latest.json", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mu_);
      response.set_content(feed_, "application/json");
    });
    service_.get("/pkg", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mu_);
      accepts_.push_back(request.get_header_value("Accept"));
      response.set_content(served_, "application/octet-stream");
    });
    // A chunked response carries no Content-Length, which exercises the download's path for an
    // unknown total.
    service_.get("/pkg-chunked", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mu_);
      // The provider runs after this handler has returned and released the lock, so it owns a copy
      // of the package. A body of 20020 bytes goes out as four pieces of 4096 and one of 3636; the
      // call at offset 20020 then ends it.
      response.set_chunked_content_provider(
          "application/octet-stream",
          [body = served_](std::size_t offset, httplib::DataSink& sink) {
            if (offset < body.size()) {
              sink.write(body.data() + offset, std::min<std::size_t>(4096, body.size() - offset));
            } else {
              sink.done();
            }
            return true;
          });
    });
    // The service must be running before its base_url is put into the settings below.
    EXPECT_GT(service_.start(), 0);
    std::filesystem::create_directories(program_.parent_path());
    std::ofstream(program_, std::ios::binary) << "old program";

    auto services = std::make_shared<UpdateServices>();
    // The fixture registers no route for the first endpoint, so a successful check has to come
    // from the second. The limits change only the size cap, to 65536 bytes; the timeouts keep
    // their defaults.
    services->settings = {
        .endpoints = {service_.base_url() + "/api/updates/latest",
                      service_.base_url() + "/latest.json"},
        .public_key = signer().public_key(),
        .current_version = "0.2.2",
        .target = "linux-x86_64",
        .package_file = dir_.path() / "data" / "update" / "package",
        .limits = {.max_bytes = 64 * 1024},
    };
    services->installer = std::make_shared<ProgramFileInstaller>(program_);
    // A restart is recorded as an end without a reply, which install() returns as nullopt.
    services->restart = [this] { finish(std::nullopt); };
    states_.manage(std::make_shared<PendingUpdateState>());
    states_.manage(std::move(services));
    states_.manage(std::make_shared<http::HttpClient>());
  }

  static testing::MinisignSigner& signer() {
    // One signer for all tests, so the public key in each fixture's settings fits the signatures
    // the tests make.
    static testing::MinisignSigner signer;
    return signer;
  }

  // Serves `package` at `path` under a feed of `version` signed with `signature`.
  void publish(const std::string& version, const std::string& package, const std::string& signature,
               const std::string& url) {
    // The feed and the package change under one lock, so a request never sees half of a new
    // release.
    std::lock_guard lock(mu_);
    served_ = package;
    feed_ = Json{{"version", version},
                 {"notes", "Sửa lỗi ✓"},
                 {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", signature}}}}}}
                .dump();
  }
  std::string package_url(const char* path = "/pkg") const { return service_.base_url() + path; }

  Reply check() { return call("check_for_update"); }
  // The install's reply, or nothing when it restarted the program instead.
  std::optional<Reply> install() {
    // Shared between this frame and finished_, because finish drops its own pointer when it
    // delivers the result.
    auto done = std::make_shared<std::promise<std::optional<Reply>>>();
    {
      std::lock_guard lock(mu_);
      // Set before dispatching: a command that ended first would find no promise, and the wait
      // below would never finish.
      finished_ = done;
    }
    EXPECT_TRUE(dispatcher_.dispatch(
        {"install_update", Json::object(), [this](Reply reply) { finish(std::move(reply)); }}));
    // Waits without holding mu_, which finish needs to deliver the result.
    return done->get_future().get();
  }

  std::vector<Json> progress() const {
    std::vector<Json> payloads;
    for (const auto& [name, payload] : app_.events()) {
      // Other events the commands may emit are left out, so the tests count progress alone.
      if (name == "app://update-progress") payloads.push_back(payload);
    }
    return payloads;
  }

  FakeService service_;
  testing::TempDir dir_;
  // Built from dir_, so it has to be declared after it.
  const std::filesystem::path program_ = dir_.path() / "bin" / "talmo";
  testing::FakeAppHandle app_;
  commands::ManagedStates states_;
  runtime::Runtime runtime_;
  // Takes references to members declared above, which must therefore be constructed first.
  commands::Dispatcher dispatcher_{commands::update_commands(), states_, app_, runtime_};
  std::mutex mu_;
  std::string feed_ = "{}";           // guarded by mu_
  std::string served_;                // guarded by mu_
  std::vector<std::string> accepts_;  // guarded by mu_
  int restarts_ = 0;                  // guarded by mu_

 private:
  // Blocks until the command replies. It suits commands that always answer; an install that
  // restarts needs install() instead.
  Reply call(const char* name) {
    std::promise<Reply> done;
    EXPECT_TRUE(dispatcher_.dispatch(
        {name, Json::object(), [&done](Reply reply) { done.set_value(std::move(reply)); }}));
    return done.get_future().get();
  }
  // Both ways an install can end meet here: a reply, or nothing for a restart. Clearing finished_
  // lets only the first of them set the promise, since setting it twice would throw.
  void finish(std::optional<Reply> reply) {
    std::lock_guard lock(mu_);
    if (!reply) ++restarts_;
    if (finished_) std::exchange(finished_, nullptr)->set_value(std::move(reply));
  }

  std::shared_ptr<std::promise<std::optional<Reply>>> finished_;  // guarded by mu_
};

TEST_F(UpdateCommandsTest, InstallsASignedReleaseFromTheFallbackFeedAndRestarts) {
  // `total` is what each progress event must report: the package's size, or null when the response
  // announced none.
  struct Case {
    const char* path;
    bool legacy;
    Json total;
  };
  const std::string package =
      "\x7f"
      "ELF new program ✓" +
      std::string(20000, 'x');
  // Two rounds cover both response styles and both signature forms.
  for (const auto& c :
       {Case{"/pkg", false, Json(package.size())}, Case{"/pkg-chunked", true, Json(nullptr)}}) {
    SCOPED_TRACE(c.path);
    // The first round leaves the new program behind; without this reset the second could pass
    // without installing anything.
    std::ofstream(program_, std::ios::binary) << "old program";
    // app_ keeps the events of both rounds, so this marks where the current round starts.
    const std::size_t earlier_events = progress().size();
    // Skipping the slash turns "/pkg" into "pkg", the file name that the signed comment must share
    // with the address.
    publish("0.3.0", package, signer().sign(package, vouching(c.path + 1), c.legacy),
            package_url(c.path));

    const Reply found = check();
    ASSERT_TRUE(found.ok);
    // The whole text is compared, so a reply that also exposed the address or the signature would
    // fail.
    EXPECT_EQ(found.value.dump(), R"({"version":"0.3.0","notes":"Sửa lỗi ✓"})");

    // nullopt means that the restart was called and no error came back.
    ASSERT_EQ(install(), std::nullopt);
    EXPECT_EQ(read_file(program_), package);
    EXPECT_EQ(std::filesystem::status(program_).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
    const auto all_events = progress();
    const std::vector<Json> events(all_events.begin() + static_cast<long>(earlier_events),
                                   all_events.end());
    ASSERT_FALSE(events.empty());
    std::uint64_t previous = 0;
    for (const auto& event : events) {
      // `downloaded` is a running total that must grow with each event, so an empty or repeated
      // report fails.
      EXPECT_GT(event["downloaded"].get<std::uint64_t>(), previous);
      previous = event["downloaded"].get<std::uint64_t>();
      EXPECT_EQ(event["total"], c.total);
    }
    // The last event must account for every byte, 20020 here.
    EXPECT_EQ(previous, package.size());
    // The download folder did not exist before, and must come out with access for its owner only.
    EXPECT_EQ(std::filesystem::status(dir_.path() / "data" / "update").permissions(),
              std::filesystem::perms::owner_all);
  }
  std::lock_guard lock(mu_);
  // One restart for each of the two rounds.
  EXPECT_EQ(restarts_, 2);
  // Only the "/pkg" handler records the header, so this entry comes from the first round.
  EXPECT_EQ(accepts_.front(), "application/octet-stream");
}

TEST_F(UpdateCommandsTest, RefusesUnsafeReleasesAndInstallsNothing) {
  const std::string package = "new program";
  const std::string signature = signer().sign(package, vouching("pkg"));
  const testing::MinisignSigner stranger;
  std::string tampered_comment = signature;
  // 8 is the length of "file:pkg"; replacing it by text of equal length leaves the rest of the
  // signature file as it was.
  tampered_comment.replace(tampered_comment.find("file:pkg"), 8, "file:pkh");
  // 65537 bytes, one more than the configured cap.
  const std::string oversize(64 * 1024 + 1, 'x');
  struct Case {
    const char* name;
    std::string served;
    std::string signature;
    std::string url;
    const char* error;  // empty when the check itself fails
  };
  // Each case breaks one thing and keeps the rest genuine, so the expected message shows which
  // check refused it. The oversize packages are correctly signed, leaving only their size to
  // object to. The feed always announces 0.3.0, so the comment naming 0.2.1 stands for an old
  // package offered as new. A comment of just "file:pkg" passes the file check and fails at the
  // version, the next one compared.
  const Case cases[] = {
      {"wrong key", package, stranger.sign(package, vouching("pkg")), package_url(),
       "Update error: the package was signed with a different key"},
      {"tampered package", package + "!", signature, package_url(),
       "Update error: the package signature does not match"},
      {"tampered trusted comment", package, tampered_comment, package_url(),
       "Update error: the trusted comment of the package signature does not match"},
      {"an older release's genuine package", package,
       signer().sign(package, vouching("pkg", "0.2.1")), package_url(),
       "Update error: the package signature is not for this version (0.3.0)"},
      {"another platform's genuine package", package,
       signer().sign(package, vouching("pkg", "0.3.0", "linux-aarch64")), package_url(),
       "Update error: the package signature is not for this platform (linux-x86_64)"},
      {"another file's genuine signature", package, signer().sign(package, vouching("other")),
       package_url(), "Update error: the package signature is not for this file (pkg)"},
      {"a signature vouching for nothing", package, signer().sign(package, "file:pkg"),
       package_url(), "Update error: the package signature is not for this version (0.3.0)"},
      {"oversize package", oversize, signer().sign(oversize, vouching("pkg")), package_url(),
       "Update error: the update package is larger than 65536 bytes"},
      {"oversize chunked package", oversize, signer().sign(oversize, vouching("pkg-chunked")),
       package_url("/pkg-chunked"), "Update error: the update package is larger than 65536 bytes"},
      {"http address", package, signature, "http://updates.example/pkg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    publish("0.3.0", c.served, c.signature, c.url);
    const Reply found = check();
    // An http address outside the local machine is refused while the feed is read, so no release
    // becomes available to install.
    if (*c.error == '\0') {
      EXPECT_FALSE(found.ok);
      EXPECT_EQ(found.value["code"], "UpdateError");
    } else {
      ASSERT_TRUE(found.ok);
      // A null value would mean that nothing newer was found, and the install would then fail for
      // another reason.
      EXPECT_FALSE(found.value.is_null());
      const auto reply = install();
      // nullopt here would mean that the program was restarted on a refused package.
      ASSERT_NE(reply, std::nullopt);
      EXPECT_FALSE(reply->ok);
      EXPECT_EQ(reply->value["code"], "UpdateError");
      EXPECT_EQ(reply->value["message"], c.error);
    }
    EXPECT_EQ(read_file(program_), "old program");
    // The program must be the folder's only entry: a new file left beside it by an abandoned
    // replacement would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program_.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
  }
  std::lock_guard lock(mu_);
  EXPECT_EQ(restarts_, 0);
}

TEST_F(UpdateCommandsTest, RetriesAFailedDownloadWithoutANewCheck) {
  const std::string package = "new program";
  publish("0.3.0", package, signer().sign(package, vouching("pkg")), package_url());
  // The fault applies to one request, so the first download gets 503 and the second the real
  // package.
  service_.add_fault({.method = "GET", .path = "/pkg", .status = 503, .body = "busy", .times = 1});
  ASSERT_FALSE(check().value.is_null());

  const auto failed = install();
  ASSERT_NE(failed, std::nullopt);
  EXPECT_EQ(failed->value["message"], "Update error: Download request failed with status: 503");
  // The body "busy" is turned away before on_chunk is called, so it does not show as progress.
  EXPECT_TRUE(progress().empty());
  EXPECT_EQ(read_file(program_), "old program");

  // No check comes in between, so this works only if the failed install left the release pending.
  EXPECT_EQ(install(), std::nullopt);
  EXPECT_EQ(read_file(program_), package);
}

TEST_F(UpdateCommandsTest, QuittingStopsADownloadThatHangs) {
  const std::string package = "new program";
  publish("0.3.0", package, signer().sign(package, vouching("pkg")), package_url());
  // The service accepts the request and then sends nothing, so only a timeout or `stopping` can
  // end the download.
  service_.add_fault(
      {.method = "GET", .path = "/pkg", .status = std::nullopt, .body = "", .hang = true});
  ASSERT_FALSE(check().value.is_null());

  // install() blocks, so it runs on another thread while this one plays the quitting program.
  std::future<std::optional<Reply>> installing =
      std::async(std::launch::async, [this] { return install(); });
  // Waits until the package request has arrived, so that the flag is raised during the transfer
  // and not before it. The emptiness test comes first because back() needs an element.
  while (service_.requests().empty() || service_.requests().back().path != "/pkg") {
    std::this_thread::yield();
  }
  states_.get<UpdateServices>()->stopping = true;
  const auto reply = installing.get();
  ASSERT_NE(reply, std::nullopt);
  // The stall timeout is still its default of 30 seconds; this message shows that the flag ended
  // the transfer, not the timeout.
  EXPECT_EQ(reply->value["message"], "Update error: the download was stopped");
  EXPECT_EQ(read_file(program_), "old program");
}

TEST_F(UpdateCommandsTest, KeepsTheFoundReleaseUntilInstalledAndNeedsOneFirst) {
  // Nothing has been checked yet, so there is no release to take and the command must reply with
  // an error.
  const auto before = install();
  ASSERT_NE(before, std::nullopt);
  EXPECT_EQ(before->value["message"], kNoPending);

  const std::string package = "new program";
  const std::string signature = signer().sign(package, vouching("pkg"));
  publish("0.3.0", package, signature, package_url());
  ASSERT_FALSE(check().value.is_null());
  // Neither an older feed nor an unreachable one drops the release already found.
  publish("0.2.2", package, signature, package_url());
  // The feed now offers 0.2.2, equal to the running version, which is not newer and gives null.
  EXPECT_TRUE(check().value.is_null());
  // With the second endpoint answering 500 and the first without a route here, no feed is left and
  // the check fails.
  service_.add_fault(
      {.method = "GET", .path = "/latest.json", .status = 500, .body = "", .times = 1});
  EXPECT_FALSE(check().ok);
  // The signed comment names 0.3.0 while the feed now says 0.2.2, so success proves that the
  // release from the first check was installed.
  EXPECT_EQ(install(), std::nullopt);
  EXPECT_EQ(read_file(program_), package);
}

// Only a check that ran and found nothing newer answers null: the interface may then say the
// program is up to date, and otherwise says what happened.
TEST_F(UpdateCommandsTest, SaysWhenNoCheckCouldRun) {
  // A comment without fields is enough here, because signatures are verified at download and this
  // test never installs.
  publish("0.2.2", "p", signer().sign("p", "c"), package_url());
  const Reply latest = check();
  ASSERT_TRUE(latest.ok);
  EXPECT_TRUE(latest.value.is_null());

  // Changes the settings that the commands share, so the next check finds no key.
  states_.get<UpdateServices>()->settings.public_key = "";
  const Reply unconfigured = check();
  // An error and not null, so that a build without updates is not mistaken for one that is up to
  // date.
  EXPECT_FALSE(unconfigured.ok);
  EXPECT_EQ(unconfigured.value["message"], "Update error: updates are not set up in this build");
}

}  // namespace
}  // namespace talmo::update
