// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test program under a Dutch locale, whose decimal separator is ",": the locale most users
// of the tool have. The locale is built here from the system's locale sources, so the run does not
// depend on which locales the machine has generated, and it is checked before the program starts.
//
//   korvel_in_comma_locale PROGRAM [ARGS...]

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kLocale = "nl_NL.UTF-8";

// Runs argv to its end; its exit code, 128 + signal when killed, or 127 when it could not start.
int run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return 127;
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 127;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 127;
}

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-locale-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    TempDir dir;
    if (dir.path().empty()) {
        std::perror("cannot make a directory for the locale");
        return 1;
    }
    // localedef exits with 1 on mere warnings; whether the locale loads is what counts.
    run({"localedef", "-i", "nl_NL", "-f", "UTF-8", dir.path() + "/" + kLocale});

    ::setenv("LOCPATH", dir.path().c_str(), 1);
    ::setenv("LC_ALL", kLocale, 1);
    ::setenv("LANG", kLocale, 1);
    const char* loaded = std::setlocale(LC_ALL, "");
    const std::lconv* conv = std::localeconv();
    if (!loaded || std::strcmp(conv->decimal_point, ",") != 0) {
        std::fprintf(stderr,
                     "the locale %s could not be built (localedef and the package \"locales\" "
                     "are needed); the test cannot run under it\n",
                     kLocale);
        return 1;
    }
    std::setlocale(LC_ALL, "C");

    return run(std::vector<std::string>(argv + 1, argv + argc));
}
