// Writes what it was started with to the file named by its first argument: its own name,
// its working folder and every further argument, each ended by a NUL byte. Exits with the
// number of further arguments.
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 100;
    const std::string LsNome = argv[0];
    char LsPasta[4096] = {};
    if (!getcwd(LsPasta, sizeof LsPasta))
        return 101;
    std::ofstream LSaida(argv[1] + std::string(".tmp"), std::ios::binary);
    LSaida << LsNome.substr(LsNome.find_last_of('/') + 1) << '\0' << LsPasta << '\0';
    for (int i = 2; i < argc; ++i)
        LSaida << argv[i] << '\0';
    LSaida.close();
    // Appears whole or not at all, so the test can poll for it.
    std::rename((argv[1] + std::string(".tmp")).c_str(), argv[1]);
    return argc - 2;
}
