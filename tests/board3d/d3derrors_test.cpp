// The constant texts of the 3D layer's result codes.
#include <gtest/gtest.h>

#include <string>

#include "board3d/d3derrors.h"

using namespace pm::b3d;

// EXPECT_STREQ compares characters, not pointers, so a change of one letter or full stop in a text
// fails here.
TEST(D3DErrors, EachCodeHasItsTextAndOthersAreUnrecognized) {
    EXPECT_STREQ(D3DErrorToString(D3D_OK), "No error.");
    EXPECT_STREQ(D3DErrorToString(E_FAIL), "Generic failure.");
    // The out-of-memory texts are the same sentence.
    EXPECT_STREQ(D3DErrorToString(DDERR_OUTOFVIDEOMEMORY), D3DErrorToString(E_OUTOFMEMORY));
    EXPECT_STREQ(D3DErrorToString(DDERR_NO3D), "There is no 3D present.");
    EXPECT_STREQ(D3DErrorToString(DDERR_NOCOLORKEY), "Surface doesn't currently have a color key");
    // This text has one underscore fewer than the constant's name, so it cannot be derived from
    // the name.
    EXPECT_STREQ(D3DErrorToString(D3DERR_TEXTURE_LOCKED), "D3DERR_TEXTURELOCKED");
    EXPECT_STREQ(D3DErrorToString(D3DERR_LIGHT_SET_FAILED), "D3DERR_LIGHT_SET_FAILED");
    EXPECT_STREQ(D3DErrorToString(D3DRMERR_BADFILE), "D3DRMERR_BADFILE");
    EXPECT_STREQ(D3DErrorToString(D3DRMERR_FILENOTFOUND), "The file was not found.");
    for (int32_t unknown : {-1, 99, 299, 999})
        EXPECT_STREQ(D3DErrorToString(unknown), "Unrecognized error value.") << unknown;
    // 130 codes in the table.
    int known = 0;
    // A code counts as known when its text differs from the fallback; std::string makes that a
    // comparison of contents. Codes sharing a sentence still count separately.
    for (int32_t c = 0; c < 1000; ++c)
        if (std::string(D3DErrorToString(c)) != "Unrecognized error value.") ++known;
    // Adding or dropping a code between 0 and 999 changes this total; codes outside that range are
    // not counted.
    EXPECT_EQ(known, 130);
}
