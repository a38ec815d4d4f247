// Locales made for the tests that play in other locales.
#pragma once
// Locales the tests make for themselves with localedef, into a folder of
// their own that the C library reads through LOCPATH, so that the machine's
// installed locales play no part. Where localedef or the locale's sources
// are missing, the locale cannot be made and the test skips.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct MadeLocale {
    const char* name;   // as setlocale takes it
    const char* source;   // localedef -i
    const char* charmap;   // localedef -f
};

inline void PrintTo(const MadeLocale& locale, std::ostream* out) { *out << locale.name; }

// A test's name for the locale: its letters and digits.
inline std::string localeTestName(const ::testing::TestParamInfo<MadeLocale>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        const bool kept = (*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
        name += kept ? *c : '_';
    }
    return name;
}

// Turkish, where the capital of i is İ and the small letter of I is ı, in
// both of its encodings.
inline constexpr MadeLocale kTurkishLocales[] = {
    {"tr_TR.UTF-8", "tr_TR", "UTF-8"},
    {"tr_TR.ISO-8859-9", "tr_TR", "ISO-8859-9"},
};

// The whole process in a made locale while this lives; then back to the
// locale and LOCPATH it had.
class ScopedMadeLocale {
public:
    explicit ScopedMadeLocale(const MadeLocale& locale) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        if (const char* path = std::getenv("LOCPATH"))
            previousPath_ = path;
        const std::filesystem::path& folder = localeFolder();
        if (folder.empty()) {
            failure_ = "cannot make a folder for the locales";
            return;
        }
        if (!std::filesystem::exists(folder / locale.name)) {
            const std::string command = std::string("localedef -i ") + locale.source + " -f " + locale.charmap + " '"
                                      + (folder / locale.name).string() + "' >'" + (folder / "localedef.log").string()
                                      + "' 2>&1";
            // Warnings alone give a status of 1: whether setlocale takes the locale decides.
            status_ = std::system(command.c_str());
        }
        setenv("LOCPATH", folder.c_str(), 1);
        if (!std::setlocale(LC_ALL, locale.name)) {
            std::ifstream log(folder / "localedef.log");
            failure_ = std::string("cannot make the locale ") + locale.name + " (localedef status "
                     + std::to_string(WIFEXITED(status_) ? WEXITSTATUS(status_) : -1) + "): "
                     + std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        }
    }
    ~ScopedMadeLocale()
    {
        // LOCPATH first: with it set, the C library reads no installed locale.
        if (previousPath_)
            setenv("LOCPATH", previousPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
        std::setlocale(LC_ALL, previous_.c_str());
    }
    ScopedMadeLocale(const ScopedMadeLocale&) = delete;
    ScopedMadeLocale& operator=(const ScopedMadeLocale&) = delete;

    // Empty when the process is in the locale, else why it is not.
    const std::string& failure() const { return failure_; }

private:
    // One folder for the process, made once and removed at its end.
    static const std::filesystem::path& localeFolder()
    {
        struct Folder {
            std::filesystem::path path;
            Folder()
            {
                std::string pattern = (std::filesystem::temp_directory_path() / "quellar-locales-XXXXXX").string();
                if (mkdtemp(pattern.data()))
                    path = pattern;
            }
            ~Folder()
            {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static const Folder folder;
        return folder.path;
    }

    std::string previous_;
    std::optional<std::string> previousPath_;
    int status_ = 0;   // of localedef, when this made the locale
    std::string failure_;
};

// A fixture Base whose tests each run in one made locale (the parameter),
// or skip where it cannot be made.
template <class Base>
class InMadeLocale : public Base, public ::testing::WithParamInterface<MadeLocale> {
protected:
    void SetUp() override
    {
        locale_.emplace(this->GetParam());
        if (!locale_->failure().empty())
            GTEST_SKIP() << locale_->failure();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        locale_.reset();
    }

private:
    std::optional<ScopedMadeLocale> locale_;
};
