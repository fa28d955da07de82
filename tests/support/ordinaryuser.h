#pragma once
// Runs a scope as an ordinary user when the tests run as root (as in CI),
// whom the permission bits do not stop: the effective user and group become
// nobody's, without root's groups, and root comes back when the scope ends.
// Run as an ordinary user already, it changes nothing. The folders the scope
// uses must let nobody in.
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

class AsOrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    AsOrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        const int count = ::getgroups(0, nullptr);
        groups_.resize(count > 0 ? std::size_t(count) : 0);
        if (count < 0 || ::getgroups(count, groups_.data()) != count)
            return;
        // The group first: once the user is nobody, no group can be changed.
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        if (!switched_)
            restore();
    }
    ~AsOrdinaryUser()
    {
        if (switched_)
            restore();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // False when root could not become nobody (the test should skip).
    bool ok() const { return switched_ || ::geteuid() != 0; }
    // Whether the scope really changed user (the tests ran as root).
    bool switched() const { return switched_; }

private:
    void restore()
    {
        // Root again first, then what only root may set.
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(groups_.size(), groups_.data());
    }
    std::vector<gid_t> groups_;
    bool switched_ = false;
};

// The passes of a test that matters to both: false as the user running the
// tests, and true as an ordinary user besides when that user is root.
inline std::vector<bool> OrdinaryUserPasses()
{
    if (::geteuid() == 0)
        return {false, true};
    return {false};
}

// The same passes for a test that works in folder, which the ordinary user
// must reach. A private temporary folder (a TMPDIR of mode 0700) keeps that
// user out: its pass is left out, and why is put in `left`, for the test to
// skip with once its other passes have run.
inline std::vector<bool> OrdinaryUserPasses(const std::string& folder, std::string& left)
{
    std::vector<bool> passes = OrdinaryUserPasses();
    if (passes.size() < 2)
        return passes;
    bool reaches = true;
    {
        // A root that cannot become nobody is the pass's own failure to report.
        const AsOrdinaryUser user;
        if (user.switched())
            reaches = ::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
    }
    if (!reaches) {
        passes.pop_back();
        left = "the ordinary user (nobody) cannot reach " + folder
               + " (is the temporary folder private?): its pass was not run";
    }
    return passes;
}
