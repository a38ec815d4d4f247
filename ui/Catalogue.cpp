// The picture and sound catalogue: each file found in the resource folder and kept once loaded.
#include "ui/Catalogue.h"
#include "platform/Files.h"

#include <string>

namespace {

// One picture of the catalogue: its file and its cache.
class PictureEntry {
public:
    // Each picture file name is the given base name plus ".png", so "A3" looks for "A3.png" in the
    // resource folder.
    explicit PictureEntry(const char* name) : file_(std::string(name) + ".png") {}

    // Returns the cached picture if one is held; otherwise it looks for the file again on every
    // call, so a picture that failed to load is retried each time.
    plat::PicturePtr get()
    {
        // Once a non-null picture is held, no further lookups happen and every caller gets this
        // same object.
        if (pic_)
            return pic_;
        // The folder is looked up anew each time: a missing file may turn up later.
        const plat::FolderItemPtr resources = plat::ResourcesFolder();
        // Without a resource folder, nothing is cached, so the next call looks again.
        if (!resources)
            return nullptr;
        // Whatever OpenAsPicture returns is stored; if that is null, the next call goes through
        // the lookup again.
        if (const plat::FolderItemPtr item = resources->Child(file_))
            pic_ = item->OpenAsPicture();
        return pic_;
    }

private:
    std::string file_;
    // Null until a load succeeds; never reset afterwards.
    plat::PicturePtr pic_;
};

// One sound: looked for once, whatever the outcome, so a missing sound costs
// no file lookups later.
class SoundEntry {
public:
    // Sound files are the base name plus ".wav", e.g. "round1" looks for "round1.wav".
    explicit SoundEntry(const char* name) : file_(std::string(name) + ".wav") {}

    // Unlike PictureEntry::get, this looks only on the first call; every later call returns the
    // stored result, null included.
    plat::SoundPtr get()
    {
        if (!loaded_) {
            // The flag is set before the lookup, so a missing folder, missing file or failed open
            // is never retried.
            loaded_ = true;
            if (const plat::FolderItemPtr resources = plat::ResourcesFolder())
                if (const plat::FolderItemPtr item = resources->Child(file_))
                    permaSound_ = item->OpenAsSound();
        }
        return permaSound_;
    }

private:
    std::string file_;
    plat::SoundPtr permaSound_;
    // Distinguishes "not looked for yet" from "looked for and not found", since permaSound_ is
    // null in both cases.
    bool loaded_ = false;
};

} // namespace

namespace Pics {

// Each accessor owns a function-local static entry, built on the accessor's first call and kept
// for the whole run. The string is the file's base name, so A3 loads "A3.png" and zero loads
// "zero.png".
plat::PicturePtr A3() { static PictureEntry entry("A3"); return entry.get(); }
plat::PicturePtr B3() { static PictureEntry entry("B3"); return entry.get(); }
plat::PicturePtr C() { static PictureEntry entry("C"); return entry.get(); }
plat::PicturePtr D() { static PictureEntry entry("D"); return entry.get(); }
plat::PicturePtr E() { static PictureEntry entry("E"); return entry.get(); }
plat::PicturePtr F() { static PictureEntry entry("F"); return entry.get(); }
plat::PicturePtr G() { static PictureEntry entry("G"); return entry.get(); }
plat::PicturePtr H() { static PictureEntry entry("H"); return entry.get(); }
plat::PicturePtr I() { static PictureEntry entry("I"); return entry.get(); }
plat::PicturePtr J() { static PictureEntry entry("J"); return entry.get(); }
plat::PicturePtr K() { static PictureEntry entry("K"); return entry.get(); }
plat::PicturePtr L() { static PictureEntry entry("L"); return entry.get(); }
plat::PicturePtr M() { static PictureEntry entry("M"); return entry.get(); }
plat::PicturePtr N() { static PictureEntry entry("N"); return entry.get(); }
plat::PicturePtr O() { static PictureEntry entry("O"); return entry.get(); }
plat::PicturePtr P() { static PictureEntry entry("P"); return entry.get(); }
plat::PicturePtr Q() { static PictureEntry entry("Q"); return entry.get(); }
plat::PicturePtr R() { static PictureEntry entry("R"); return entry.get(); }
plat::PicturePtr S() { static PictureEntry entry("S"); return entry.get(); }
plat::PicturePtr T() { static PictureEntry entry("T"); return entry.get(); }
plat::PicturePtr U() { static PictureEntry entry("U"); return entry.get(); }
plat::PicturePtr V() { static PictureEntry entry("V"); return entry.get(); }
plat::PicturePtr W3() { static PictureEntry entry("W3"); return entry.get(); }
plat::PicturePtr X() { static PictureEntry entry("X"); return entry.get(); }
plat::PicturePtr Y() { static PictureEntry entry("Y"); return entry.get(); }
plat::PicturePtr Z() { static PictureEntry entry("Z"); return entry.get(); }
plat::PicturePtr zero() { static PictureEntry entry("zero"); return entry.get(); }
plat::PicturePtr newOne() { static PictureEntry entry("newOne"); return entry.get(); }
plat::PicturePtr two2() { static PictureEntry entry("two2"); return entry.get(); }
plat::PicturePtr three() { static PictureEntry entry("three"); return entry.get(); }
plat::PicturePtr four() { static PictureEntry entry("four"); return entry.get(); }
plat::PicturePtr five() { static PictureEntry entry("five"); return entry.get(); }
plat::PicturePtr six() { static PictureEntry entry("six"); return entry.get(); }
plat::PicturePtr seven() { static PictureEntry entry("seven"); return entry.get(); }
plat::PicturePtr eight() { static PictureEntry entry("eight"); return entry.get(); }
plat::PicturePtr nine() { static PictureEntry entry("nine"); return entry.get(); }
plat::PicturePtr Color1() { static PictureEntry entry("Color1"); return entry.get(); }
plat::PicturePtr Color2() { static PictureEntry entry("Color2"); return entry.get(); }
plat::PicturePtr Color3() { static PictureEntry entry("Color3"); return entry.get(); }
plat::PicturePtr Color4() { static PictureEntry entry("Color4"); return entry.get(); }
plat::PicturePtr Color5() { static PictureEntry entry("Color5"); return entry.get(); }
plat::PicturePtr Color6() { static PictureEntry entry("Color6"); return entry.get(); }
plat::PicturePtr Color7() { static PictureEntry entry("Color7"); return entry.get(); }
plat::PicturePtr xplace() { static PictureEntry entry("xplace"); return entry.get(); }
plat::PicturePtr oplace() { static PictureEntry entry("oplace"); return entry.get(); }
plat::PicturePtr nada() { static PictureEntry entry("nada"); return entry.get(); }
plat::PicturePtr basicBtn() { static PictureEntry entry("basicBtn"); return entry.get(); }
plat::PicturePtr selBasicBtn() { static PictureEntry entry("selBasicBtn"); return entry.get(); }
plat::PicturePtr guesses3() { static PictureEntry entry("guesses3"); return entry.get(); }
plat::PicturePtr results3() { static PictureEntry entry("results3"); return entry.get(); }
plat::PicturePtr correct2() { static PictureEntry entry("correct2"); return entry.get(); }
plat::PicturePtr statsBkg4() { static PictureEntry entry("statsBkg4"); return entry.get(); }
plat::PicturePtr ActionLrg() { static PictureEntry entry("ActionLrg"); return entry.get(); }
plat::PicturePtr CancelLrg() { static PictureEntry entry("CancelLrg"); return entry.get(); }
plat::PicturePtr VYXInfo09() { static PictureEntry entry("VYXInfo09"); return entry.get(); }
plat::PicturePtr ZQTitle() { static PictureEntry entry("ZQTitle"); return entry.get(); }

} // namespace Pics

namespace Sounds {

// Same pattern with SoundEntry: round1 looks for "round1.wav" once per run and returns that result
// from then on.
plat::SoundPtr round1() { static SoundEntry entry("round1"); return entry.get(); }
plat::SoundPtr awwww() { static SoundEntry entry("awwww"); return entry.get(); }

} // namespace Sounds
