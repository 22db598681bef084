/*
 * Checks the hook library port: arming with InitSH, disarming with DoneSH, PauseSH and ResumeSH,
 * and ReattachSH. A case passes only if the library asks nothing of the user, so most end by
 * checking that the harness's fake shell saw no box. The fake harness wires a FakeHookLibrary to
 * that shell and reads the fake's pause mark as the silence.
 */
#include "contract/hook_library_contract.h"

#include "fakes/fake_hook_library.h"
#include "sh_api.h"

namespace quellon::test {
namespace {

using apps::kWhCbt;
using apps::kWhGetMessage;
using apps::kWhShell;

TEST_P(HookLibraryContract, InitSHWithoutAWindowFailsWithoutABox) {
  // A window handle of 0 leaves nowhere for the hook's messages to go, so InitSH must fail and
  // load nothing, without telling the user.
  EXPECT_FALSE(H().Library().InitSH(kWhShell, sh::kEventShellWindowDestroyed, 0));
  EXPECT_FALSE(H().Library().Loaded());
  EXPECT_TRUE(H().shell.boxes.empty());
}

// Stopping the detectors and the program's end call these whatever was
// armed; with nothing loaded they change nothing and ask nothing.
TEST_P(HookLibraryContract, WithNothingLoadedEveryCallIsHarmless) {
  auto& lib = H().Library();
  lib.DoneSH();
  lib.PauseSH();
  lib.ResumeSH();
  // Any reattach value, the real code included, must do nothing while no hook is loaded.
  lib.ReattachSH(sh::kShReattachCode);
  lib.DoneSH();
  EXPECT_FALSE(lib.Loaded());
  EXPECT_TRUE(H().shell.boxes.empty());
  EXPECT_EQ(H().shell.terminateRequests, 0);
}

TEST_P(HookLibraryContract, EachHookIsLoadedFromInitSHUntilDoneSH) {
  // Each row pairs a hook type with the event code it reports; what labels the row in the failure
  // trace.
  struct Case {
    const char* what;
    int hookType, eventCode;
  } cases[] = {
      {"application, top-level windows", kWhShell, sh::kEventShellWindowDestroyed},
      {"application, internal windows", kWhCbt, sh::kEventCbtDestroyWindow},
      {"idle", kWhGetMessage, sh::kEventAllMessages},
  };
  auto& lib = H().Library();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(lib.InitSH(c.hookType, c.eventCode, H().Window()));
    EXPECT_TRUE(lib.Loaded());
    EXPECT_FALSE(H().Silenced());
    lib.DoneSH();
    EXPECT_FALSE(lib.Loaded());
  }
  EXPECT_TRUE(H().shell.boxes.empty());
}

TEST_P(HookLibraryContract, ASecondInitSHReplacesTheFirst) {
  auto& lib = H().Library();
  ASSERT_TRUE(lib.InitSH(kWhShell, sh::kEventShellWindowDestroyed, H().Window()));
  ASSERT_TRUE(lib.InitSH(kWhGetMessage, sh::kEventAllMessages, H().Window()));
  EXPECT_TRUE(lib.Loaded());
  lib.DoneSH();  // one DoneSH undoes everything
  EXPECT_FALSE(lib.Loaded());
  EXPECT_TRUE(H().shell.boxes.empty());
}

TEST_P(HookLibraryContract, PauseSilencesAndResumeRestores) {
  auto& lib = H().Library();
  ASSERT_TRUE(lib.InitSH(kWhShell, sh::kEventShellWindowDestroyed, H().Window()));
  lib.PauseSH();
  EXPECT_TRUE(H().Silenced());
  EXPECT_TRUE(lib.Loaded());
  lib.ResumeSH();
  EXPECT_FALSE(H().Silenced());
  // A resume after a resume finds no saved state, so the second one must leave delivery on.
  lib.ResumeSH();  // nothing saved any more: nothing changes
  EXPECT_FALSE(H().Silenced());
  // A pause does not outlive its hook.
  lib.PauseSH();
  lib.DoneSH();
  ASSERT_TRUE(lib.InitSH(kWhShell, sh::kEventShellWindowDestroyed, H().Window()));
  EXPECT_FALSE(H().Silenced());
}

TEST_P(HookLibraryContract, OnlyTheReattachCodeReattaches) {
  auto& lib = H().Library();
  ASSERT_TRUE(lib.InitSH(kWhCbt, sh::kEventCbtDestroyWindow, H().Window()));
  // Values other than kShReattachCode must be ignored: the hook stays loaded.
  for (uintptr_t other : {uintptr_t{0}, uintptr_t{2114}, uintptr_t{2116}}) lib.ReattachSH(other);
  EXPECT_TRUE(lib.Loaded());
  lib.ReattachSH(sh::kShReattachCode);
  EXPECT_TRUE(lib.Loaded());
  EXPECT_FALSE(H().Silenced());
  EXPECT_EQ(H().shell.terminateRequests, 0);
  lib.DoneSH();
  EXPECT_FALSE(lib.Loaded());
}

class FakeHookLibraryHarness final : public HookLibraryHarness {
 public:
  // Points the fake at the harness's shell, so its boxes and terminate requests land where the
  // cases read them.
  FakeHookLibraryHarness() { lib_.shell = &shell; }
  apps::HookLibrary& Library() override { return lib_; }
  os::WindowHandle Window() override { return 0x10010; }
  bool Silenced() override { return lib_.paused; }

 private:
  FakeHookLibrary lib_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, HookLibraryContract,
                         testing::Values(Run<HookLibraryHarness, FakeHookLibraryHarness>("Fake")),
                         HookLibraryContract::Name);

}  // namespace quellon::test
