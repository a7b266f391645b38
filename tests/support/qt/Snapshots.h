#pragma once
// Pictures of the windows, for a look at their layout. They are not tests (they compare nothing),
// so the suite never runs them: a UI test program started with --snapshots=DIR registers the
// routines written with TESK_SNAPSHOTS, and while it runs the tests that keep pictures as they
// go save them into DIR too. `./dev snapshots DIR` runs every UI test program so.
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace tesk::test {

// The folder the pictures go to; empty unless the program was started with --snapshots=DIR.
QString PictureFolder();

// Keeps `registerRoutine`, which registers one picture routine with gtest; called only in a
// picture run. Returns true so that it can initialise a static.
bool AddSnapshots(std::function<void()> registerRoutine);

}  // namespace tesk::test

// TESK_SNAPSHOTS(Fixture) { body }: the picture routine Fixture.Snapshots, run on the fixture
// like a TEST_F, but only in a picture run; PictureFolder() names the folder.
#define TESK_SNAPSHOTS(Fixture)                                                                 \
  class Fixture##_Snapshots : public Fixture {                                                  \
   public:                                                                                      \
    void TestBody() override;                                                                   \
  };                                                                                            \
  [[maybe_unused]] static const bool Fixture##_snapshotsAdded = ::tesk::test::AddSnapshots([] { \
    ::testing::RegisterTest(#Fixture, "Snapshots", nullptr, nullptr, __FILE__, __LINE__,        \
                            []() -> Fixture* { return new Fixture##_Snapshots; });              \
  });                                                                                           \
  void Fixture##_Snapshots::TestBody()
