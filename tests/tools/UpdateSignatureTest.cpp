// Ed25519 checks of downloaded setup programs, with keys made in the test.
#include "tools/UpdateSignature.h"

#include "UpdateKeys.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// The signed message begins with this name, so a signature made for it does not match the same
// bytes stored under another name.
const std::string kName = "TESK-RUV1005.run";
const std::string kBytes = "#!/bin/sh\necho setup\n";

TEST(UpdateSignature, ValidSignaturePasses) {
  test::UpdateKeys keys;
  const std::string message = SignedUpdateMessage(kName, kBytes);
  // Pins the layout to name, line feed, bytes, which is also what UpdateKeys::signFile builds on
  // its own; the fixture's signatures below rely on the two agreeing.
  EXPECT_EQ(message, kName + "\n" + kBytes);
  const SignatureCheck check = VerifyUpdateSignature(message, keys.sign(message), keys.publicKey());
  EXPECT_TRUE(check.ok) << check.reason;
  EXPECT_EQ(check.reason, "");
}

// Each case spoils one part of a valid triple of message, signature and key, and the expected text
// is searched for within the reason, so it need not be the whole sentence.
TEST(UpdateSignature, EveryFaultFailsWithItsReason) {
  test::UpdateKeys keys;
  test::UpdateKeys foreign;
  const std::string message = SignedUpdateMessage(kName, kBytes);
  const std::string sig = keys.sign(message);
  std::string changed = message;
  // Flipping the lowest bit turns the final line feed 0x0A into 0x0B; the length stays the same,
  // so only the signature check itself can notice.
  changed.back() ^= 0x01;
  std::string badSig = sig;
  // One bit changes and the signature stays 64 bytes long, so this case gets past the length check
  // and must fail as a mismatch.
  badSig[10] ^= 0x40;
  const std::string key = keys.publicKey();
  // The 31-byte key has 44 characters like a real one: 11 groups of 3 bytes less 2 for the
  // padding, where 32 bytes would have a single pad. The length of the text alone cannot tell them
  // apart.
  const struct {
    const char* what;
    std::string message, sig, key, reason;
  } cases[] = {
      {"empty key", message, sig, "", "no update key is set"},
      {"key not base64", message, sig, "not*base64!", "not a base64 Ed25519 public key"},
      {"key with blanks", message, sig, " " + key, "not a base64 Ed25519 public key"},
      {"key of 31 bytes", message, sig,
       "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg==", "not a base64 Ed25519 public key"},
      {"foreign key", message, sig, foreign.publicKey(), "does not match"},
      {"missing signature", message, "", key, "not 64 bytes"},
      {"short signature", message, sig.substr(0, 63), key, "not 64 bytes"},
      {"long signature", message, sig + "x", key, "not 64 bytes"},
      {"changed signature", message, badSig, key, "does not match"},
      {"changed byte", changed, sig, key, "does not match"},
      {"old setup under a newer name", SignedUpdateMessage("TESK-RUV1006.run", kBytes), sig, key,
       "does not match"},
  };
  for (const auto& c : cases) {
    const SignatureCheck check = VerifyUpdateSignature(c.message, c.sig, c.key);
    EXPECT_FALSE(check.ok) << c.what;
    EXPECT_NE(check.reason.find(c.reason), std::string::npos) << c.what << ": " << check.reason;
  }
}

TEST(UpdateSignature, StrictBase64) {
  std::string out;
  EXPECT_TRUE(DecodeBase64("TWFu", out));
  EXPECT_EQ(out, "Man");
  EXPECT_TRUE(DecodeBase64("TWE=", out));
  EXPECT_EQ(out, "Ma");
  EXPECT_TRUE(DecodeBase64("TQ==", out));
  EXPECT_EQ(out, "M");
  // In order: padding left out, a pad inside a group, three pads, a leading pad, a group after the
  // padding, a trailing line feed, and a character of the URL alphabet.
  for (const char* bad : {"TWF", "TW=u", "T===", "=TWE", "TQ==TWFu", "TWFu\n", "TW-u"})
    EXPECT_FALSE(DecodeBase64(bad, out)) << bad;
}

// Gives each test its own folder, key pair and private base, so files and permissions left by one
// test cannot affect the next.
class SetupFileTest : public ::testing::Test {
 protected:
  void write(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the permissions are set. Those leave out the execute bit, so if it appears later, the code
    // under test set it.
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }
  // A downloaded setup and its signature, as the update site publishes them.
  fs::path publish(const std::string& name, const std::string& signedName) {
    const fs::path setup = dir.path() / name;
    write(setup, kBytes);
    // The signature covers signedName while the file is stored under name. Passing two different
    // names gives a genuine signature replayed for another release.
    write(dir.path() / (name + ".sig"), keys.signFile(signedName, kBytes));
    return setup;
  }
  // A regular file (through a link, its target) that its owner may run.
  static bool executable(const fs::path& p) {
    // The file type must be tested first: a folder normally carries the owner's execute bit as its
    // search right, and the permissions of a missing path are reported as unknown, a value with
    // all permission bits set.
    return fs::is_regular_file(p) &&
           (fs::status(p).permissions() & fs::perms::owner_exec) != fs::perms::none;
  }

  SignatureCheck prepare(const fs::path& setup, VerifiedSetup& verified,
                         const std::string& key = {}) {
    // An empty key stands for the fixture's own, so a test of the unset key has to call
    // PrepareSetupFile directly.
    return PrepareSetupFile(setup, key.empty() ? keys.publicKey() : key, privateBase, verified);
  }
  // The base may not have been created at all, and is_empty would throw on a missing path, so
  // existence is asked first.
  bool nothingKept() const { return !fs::exists(privateBase) || fs::is_empty(privateBase); }

  test::TempDir dir;
  test::UpdateKeys keys;
  // Initialised from dir, which must therefore stay declared above it.
  const fs::path privateBase = dir.path() / "cache" / "updates";
};

TEST_F(SetupFileTest, VerifiedBytesAreKeptWhereOnlyTheUserMayWriteAndStartedFromThere) {
  const fs::path setup = publish(kName, kName);
  fs::path folder;
  {
    // The inner block ends the life of this object without keep(), which is what must remove the
    // private folder checked after it.
    VerifiedSetup verified;
    const SignatureCheck check = prepare(setup, verified);
    ASSERT_TRUE(check.ok) << check.reason;
    // The download was written with read and write only, so the execute bit seen here comes from
    // the successful check.
    EXPECT_EQ(fs::status(setup).permissions(), fs::perms::owner_all);
    const fs::path program = verified.program();
    folder = program.parent_path();
    EXPECT_EQ(folder.parent_path(), privateBase);
    EXPECT_EQ(program.filename(), kName);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    // The copy has no write permission even for its owner, unlike the download.
    EXPECT_EQ(fs::status(program).permissions(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(test::ReadWholeFile(program), kBytes);
    EXPECT_TRUE(verified.unchanged().ok) << verified.unchanged().reason;
  }
  EXPECT_FALSE(fs::exists(folder)) << "a copy that was not started goes";
  VerifiedSetup started;
  ASSERT_TRUE(prepare(setup, started).ok);
  started.keep();
  // The path is taken before the assignment below replaces what the object holds. That assignment
  // gives up the old copy just as destruction would, but after keep() the folder must survive.
  folder = started.program().parent_path();
  started = VerifiedSetup();
  EXPECT_TRUE(fs::exists(folder / kName)) << "a started copy stays";
}

// Whatever happens to the downloaded file (or to the copy) after its check, the start is refused.
TEST_F(SetupFileTest, AFileChangedAfterItsCheckIsRefused) {
  const fs::path setup = publish(kName, kName);
  // Renaming puts a different file under the same path instead of rewriting the old one. With
  // equal bytes this must still pass, so the check goes by content and not by the identity of the
  // file.
  const auto replaceBy = [&](const std::string& bytes) {
    const fs::path other = dir.path() / "other.run";
    write(other, bytes);
    fs::rename(other, setup);
  };
  const struct {
    const char* what;
    std::function<void(const VerifiedSetup&)> change;
    std::string reason;  // empty: the start may go on
  } cases[] = {
      {"written over in place",
       [&](const VerifiedSetup&) { std::ofstream(setup, std::ios::binary) << "#!/bin/sh\nrm\n"; },
       "the update file no longer holds the bytes that were verified"},
      {"one byte added",
       [&](const VerifiedSetup&) { std::ofstream(setup, std::ios::binary | std::ios::app) << "x"; },
       "the update file no longer holds the bytes that were verified"},
      {"replaced by another file", [&](const VerifiedSetup&) { replaceBy("#!/bin/sh\nrm\n"); },
       "the update file no longer holds the bytes that were verified"},
      {"replaced by a link to the same bytes",
       [&](const VerifiedSetup&) {
         // The link leads to identical bytes, so a comparison of content alone would accept it;
         // the refusal must come from the link itself.
         write(dir.path() / "same.run", kBytes);
         fs::remove(setup);
         fs::create_symlink(dir.path() / "same.run", setup);
       },
       "the update file is a symbolic link"},
      {"removed", [&](const VerifiedSetup&) { fs::remove(setup); }, "the update file is missing"},
      {"the copy changed",
       [&](const VerifiedSetup& v) {
         // The copy is read-only; without this step the stream would normally fail to open,
         // without an error, and the case would test an untouched copy.
         fs::permissions(v.program(), fs::perms::owner_all);
         std::ofstream(v.program(), std::ios::binary) << "#!/bin/sh\nrm\n";
       },
       "the verified copy of the update file no longer holds the bytes that were verified"},
      {"replaced by the same bytes", [&](const VerifiedSetup&) { replaceBy(kBytes); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a link here, and writing through it would change the target
    // instead of making a regular file. Removing a path that is already gone is no error.
    fs::remove(setup);
    publish(kName, kName);
    VerifiedSetup verified;
    ASSERT_TRUE(prepare(setup, verified).ok);
    c.change(verified);
    const SignatureCheck still = verified.unchanged();
    EXPECT_EQ(still.ok, c.reason.empty());
    EXPECT_EQ(still.reason, c.reason);
  }
  // Each round's object was destroyed without keep(), so no copy may remain, not even the altered
  // one.
  EXPECT_TRUE(nothingKept());
}

TEST_F(SetupFileTest, RefusedFilesAreNeverMadeExecutable) {
  const fs::path good = publish(kName, kName);
  const struct {
    const char* what;
    // Runs only when its case is reached, and returns the path to be checked.
    std::function<fs::path()> arrange;
    std::string reason;
  } cases[] = {
      {"missing file", [&] { return dir.path() / "TESK-RUV1009.run"; },
       "the update file is missing"},
      {"missing signature",
       [&] {
         const fs::path p = dir.path() / "TESK-RUV1006.run";
         write(p, kBytes);
         return p;
       },
       "the signature file is missing"},
      {"replayed under a newer name", [&] { return publish("TESK-RUV1007.run", kName); },
       "does not match"},
      {"symbolic link to a good file",
       [&] {
         // The copied signature was made for the other name and would not match either. Expecting
         // the link as the reason shows that the link is tested before the signature.
         const fs::path link = dir.path() / "TESK-RUV1008.run";
         fs::create_symlink(good, link);
         fs::copy_file(good.string() + ".sig", link.string() + ".sig");
         return link;
       },
       "symbolic link"},
      {"folder",
       [&] {
         const fs::path p = dir.path() / "TESK-RUV1010.run";
         fs::create_directory(p);
         return p;
       },
       "not a regular file"},
      {"FIFO",
       [&] {
         // A plain open for reading waits until a FIFO has a writer, so the type has to be found
         // out before such an open or the test would hang.
         const fs::path p = dir.path() / "TESK-RUV1011.run";
         ::mkfifo(p.c_str(), 0600);
         return p;
       },
       "not a regular file"},
      {"signature is a symbolic link",
       [&] {
         const fs::path p = dir.path() / "TESK-RUV1012.run";
         write(p, kBytes);
         // The signature is right for this name and these bytes, which leaves the link as the only
         // ground for refusal.
         write(dir.path() / "elsewhere.sig", keys.signFile(p.filename().string(), kBytes));
         fs::create_symlink(dir.path() / "elsewhere.sig", p.string() + ".sig");
         return p;
       },
       "the signature file is a symbolic link"},
  };
  for (const auto& c : cases) {
    const fs::path setup = c.arrange();
    VerifiedSetup verified;
    const SignatureCheck check = prepare(setup, verified);
    EXPECT_FALSE(check.ok) << c.what;
    EXPECT_NE(check.reason.find(c.reason), std::string::npos) << c.what << ": " << check.reason;
    EXPECT_FALSE(executable(setup)) << c.what;
    // A refusal must leave the result object empty, so a caller that overlooked the reason would
    // still have no program to start.
    EXPECT_TRUE(verified.program().empty()) << c.what;
    EXPECT_FALSE(verified.unchanged().ok) << c.what;
  }
  EXPECT_FALSE(executable(good)) << "the link's target stays as it was";

  test::UpdateKeys other;
  VerifiedSetup verified;
  const SignatureCheck foreign = prepare(good, verified, other.publicKey());
  EXPECT_FALSE(foreign.ok);
  EXPECT_FALSE(executable(good));
  EXPECT_FALSE(PrepareSetupFile(good, "", privateBase, verified).ok);
  EXPECT_FALSE(executable(good));
  EXPECT_TRUE(nothingKept());
}

}  // namespace
}  // namespace tesk
