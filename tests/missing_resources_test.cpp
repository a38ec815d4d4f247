// A program whose resource folder is missing or incomplete. The catalogue's
// caches live for the whole process, so these cases get a process of their own.
#include "app/SplashScrn.h"
#include "platform/Files.h"
#include "seams/TestSeams.h"
#include "ui/Catalogue.h"
#include "ui/myPics.h"
#include "windows/game/mainScrn.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace pt = plat::testing;

namespace {

// An install laid out as "<root>/bin" and, once something is put there,
// "<root>/Resources".
class MissingResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        pt::reset();
        realResources_ = fs::path(plat::ResourcesFolder()->NativePath());
        root_ = fs::path(pt::useFreshFolders()) / "install";
        fs::create_directories(root_ / "bin");
        pt::setApplicationFolder((root_ / "bin").string());
    }
    void TearDown() override { pt::setApplicationFolder(""); }

    void putInResources(const std::string& file) const
    {
        fs::create_directories(root_ / "Resources");
        fs::copy_file(realResources_ / file, root_ / "Resources" / file, fs::copy_options::overwrite_existing);
    }
    void removeFromResources(const std::string& file) const { fs::remove(root_ / "Resources" / file); }

    fs::path realResources_;
    fs::path root_;
};

TEST_F(MissingResources, APictureIsLookedForAgainUntilItLoadsThenKept)
{
    EXPECT_FALSE(Pics::VYXInfo09()) << "no resource folder";
    fs::create_directories(root_ / "Resources");
    EXPECT_FALSE(Pics::VYXInfo09()) << "no file";
    putInResources("VYXInfo09.png");
    const plat::PicturePtr loaded = Pics::VYXInfo09();
    ASSERT_TRUE(loaded);
    removeFromResources("VYXInfo09.png");
    EXPECT_EQ(Pics::VYXInfo09().get(), loaded.get());
}

TEST_F(MissingResources, ASoundMissingAtItsFirstCallStaysMissing)
{
    EXPECT_FALSE(Sounds::round1());
    putInResources("round1.wav");
    EXPECT_FALSE(Sounds::round1());
}

TEST_F(MissingResources, SplashStillOpensTheGameWindowAndLeavesMissingPicturesNil)
{
    putInResources("A3.png");   // only the one letter
    plat::Implicit<SplashScrn>();
    ASSERT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<mainScrn>() != nullptr; }));
    plat::ImplicitIfAlive<mainScrn>()->Close();
    EXPECT_EQ(plat::ImplicitIfAlive<SplashScrn>(), nullptr);
    EXPECT_TRUE(pt::playedSounds().empty());

    EXPECT_TRUE(myPics::btnPics[1]);
    EXPECT_FALSE(myPics::btnPics[2]);
    EXPECT_FALSE(myPics::gActionBtn);
    // A picture that turns up later does not fill its element.
    putInResources("B3.png");
    EXPECT_TRUE(Pics::B3());
    EXPECT_FALSE(myPics::btnPics[2]);
}

} // namespace
