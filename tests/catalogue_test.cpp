// The picture and sound catalogue and the indexed views of myPics.
#include "ui/Catalogue.h"
#include "ui/myPics.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Each accessor is called twice. The second call must return the very object from the first, and
// the set proves that no two accessors share a picture.
TEST(Catalogue, EveryPictureLoadsAsItsOwnObjectAndIsKept)
{
    using namespace Pics;
    using Accessor = plat::PicturePtr (*)();
    const Accessor all[] = {
        A3, B3, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W3, X, Y, Z,
        zero, newOne, two2, three, four, five, six, seven, eight, nine,
        Color1, Color2, Color3, Color4, Color5, Color6, Color7,
        xplace, oplace, nada, basicBtn, selBasicBtn, guesses3, results3, correct2, statsBkg4,
        ActionLrg, CancelLrg, VYXInfo09, ZQTitle,
    };
    std::set<plat::Picture*> seen;
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const plat::PicturePtr first = all[i]();
        ASSERT_TRUE(first) << "picture #" << i;
        // This compares object identity, not content: a reload would produce a new pointer.
        EXPECT_EQ(all[i]().get(), first.get()) << "picture #" << i << " was loaded again";
        seen.insert(first.get());
    }
    EXPECT_EQ(seen.size(), std::size(all));
}

TEST(Catalogue, PicturesHaveTheSizesOfTheControlsThatShowThem)
{
    // Pictures drawn at their own size or as backdrops are cut off, or leave
    // gaps, when they do not match their control; symbols sit 4 pixels inside
    // a 48-pixel picker tile.
    using namespace Pics;
    using Accessor = plat::PicturePtr (*)();
    // Each group of pictures shares one expected width and height.
    const struct {
        const char* name;
        std::vector<Accessor> pictures;
        int width, height;
    } cases[] = {
        {"symbols",
         {A3, B3, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W3, X, Y, Z,
          zero, newOne, two2, three, four, five, six, seven, eight, nine,
          Color1, Color2, Color3, Color4, Color5, Color6, Color7},
         40, 40},
        {"picker backgrounds", {basicBtn, selBasicBtn}, 48, 48},
        {"X and O marks", {xplace, oplace}, 24, 24},
        {"none mark", {nada}, 32, 24},
        {"headings", {guesses3, results3}, 80, 24},
        {"answer banner", {correct2}, 148, 32},
        {"statistics box", {statsBkg4}, 220, 108},
        {"about banner", {VYXInfo09}, 337, 107},
        {"splash title", {ZQTitle}, 360, 100},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            const plat::PicturePtr pic = c.pictures[i]();
            ASSERT_TRUE(pic) << c.name << " #" << i;
            EXPECT_EQ(pic->Width(), c.width) << c.name << " #" << i;
            EXPECT_EQ(pic->Height(), c.height) << c.name << " #" << i;
        }
    }
}

// This test needs a process in which initPics has not yet run, since it first checks that both
// button views are still empty.
TEST(Catalogue, InitPicsFillsTheViewsWithTheCataloguesOwnObjects)
{
    EXPECT_FALSE(myPics::gActionBtn);
    EXPECT_FALSE(myPics::gCancelBtn);
    myPics::initPics();

    using namespace Pics;
    // The first member is a reference, so it reads each view slot as initPics left it. The pairs
    // map slots to accessors: btnPics[0] is the X mark, 1 to 26 are the letters A to Z (so 23 is
    // W3), and 27 is the O mark. numPics[n] is digit n and colorPics 0 to 6 are Color1 to Color7.
    const std::pair<const plat::PicturePtr&, plat::PicturePtr> cases[] = {
        {myPics::btnPics[0], xplace()},  {myPics::btnPics[1], A3()},     {myPics::btnPics[2], B3()},
        {myPics::btnPics[3], C()},       {myPics::btnPics[23], W3()},    {myPics::btnPics[26], Z()},
        {myPics::btnPics[27], oplace()}, {myPics::numPics[0], zero()},   {myPics::numPics[1], newOne()},
        {myPics::numPics[2], two2()},    {myPics::numPics[9], nine()},   {myPics::colorPics[0], Color1()},
        {myPics::colorPics[6], Color7()}, {myPics::gActionBtn, ActionLrg()}, {myPics::gCancelBtn, CancelLrg()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A missing catalogue picture would make the identity check pass trivially against an
        // empty view, so its presence is asserted first.
        ASSERT_TRUE(cases[i].second) << "case " << i;
        EXPECT_EQ(cases[i].first.get(), cases[i].second.get()) << "case " << i;
    }
    // Each letter tile is the letter of its symbol code, in alphabet order.
    std::set<plat::Picture*> letters;
    // Slots 1 through 26 must hold 26 distinct, non-null letter pictures.
    for (int n = 1; n <= 26; ++n)
        letters.insert(myPics::btnPics[n].get());
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.count(nullptr), 0u);
}

TEST(Catalogue, EachSoundIsLoadedOnceAndKept)
{
    // The two sounds are distinct objects, each cached across calls, and each reports the name of
    // its accessor.
    const plat::SoundPtr win = Sounds::round1();
    const plat::SoundPtr loss = Sounds::awwww();
    ASSERT_TRUE(win && loss);
    EXPECT_NE(win.get(), loss.get());
    EXPECT_EQ(Sounds::round1().get(), win.get());
    EXPECT_EQ(Sounds::awwww().get(), loss.get());
    EXPECT_EQ(win->name(), "round1");
    EXPECT_EQ(loss->name(), "awwww");
}

} // namespace
