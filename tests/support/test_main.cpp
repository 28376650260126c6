#include <gtest/gtest.h>

#include "platform/loop/event.h"
#include "platform/util/invariants.h"

namespace {
// Static events outlive scenes; clear them so one test's listeners never reach the next.
class ClearStaticEvents : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { EventRegistry::ClearAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Invariants::Enable(true);  // a broken engine list stops the test at the change that broke it
    testing::UnitTest::GetInstance()->listeners().Append(new ClearStaticEvents);
    return RUN_ALL_TESTS();
}
