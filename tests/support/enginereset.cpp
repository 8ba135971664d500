// Every test starts on the engine as a new program starts it: the engine is
// one set of globals, and a test that searches, loads a position or stops a
// search would otherwise leave them to whichever test runs next.
#include <gtest/gtest.h>

#include "motlib/moteur.h"

namespace {

class EngineReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        InitMoteur();
        MarqueScore = -9000;
        ArretRecherche = 0;
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    return true;
}();

} // namespace
