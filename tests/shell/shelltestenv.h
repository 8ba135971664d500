#pragma once
// A fresh configuration folder per test, so settings files never leak between
// tests or into the user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pm::testing {

class ConfigDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return dir_ + "/pellomar2/" + name; }
    std::string slurp(const std::string& file) const;
    void writeFile(const std::string& file, const std::string& text) const;

private:
    std::string dir_;
    std::string savedConfig_, savedData_;
    bool hadConfig_ = false, hadData_ = false;
};

} // namespace pm::testing
