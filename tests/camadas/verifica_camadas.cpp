// Checks that every folder of the tree includes only from its own layer and the layers below
// it. The layers are the folders the top-level CMakeLists.txt adds, in that order (tests and
// benchmarks excepted: they may use every layer). A header belongs to the layer that holds
// it; generated headers to the layer of their source (ui_X.h of X.ui, Pkgxxx.h of xxx.pkg).
// Usage: verifica_camadas <top folder>. Prints each upward include; exit 1 when there is one.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> CPastasLivres = {"tests", "bench"};

std::vector<std::string> Camadas(const fs::path &pTopo)
{
    std::ifstream LArquivo(pTopo / "CMakeLists.txt");
    const std::regex LSubpasta(R"(^\s*add_subdirectory\(\s*([A-Za-z0-9_./-]+)\s*\))");
    std::vector<std::string> LCamadas;
    std::string LLinha;
    std::smatch LAchado;
    while (std::getline(LArquivo, LLinha))
        if (std::regex_search(LLinha, LAchado, LSubpasta)) {
            const std::string LPasta = LAchado[1];
            if (std::find(CPastasLivres.begin(), CPastasLivres.end(), LPasta) == CPastasLivres.end())
                LCamadas.push_back(LPasta);
        }
    return LCamadas;
}

bool Fonte(const fs::path &pArquivo)
{
    const std::string LExt = pArquivo.extension().string();
    return LExt == ".h" || LExt == ".hpp" || LExt == ".cpp" || LExt == ".cc";
}

// The header that declaration file pArquivo gives, or "" when it gives none.
std::string CabecalhoDe(const fs::path &pArquivo)
{
    const std::string LExt = pArquivo.extension().string();
    const std::string LNome = pArquivo.stem().string();
    if (Fonte(pArquivo) && LExt != ".cpp" && LExt != ".cc")
        return pArquivo.filename().string();
    if (LExt == ".ui")
        return "ui_" + LNome + ".h";
    if (LExt == ".pkg" && !LNome.empty()) {
        // The wrapper generator's name: first letter upper, the rest lower.
        std::string LUnidade = LNome;
        LUnidade[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(LUnidade[0])));
        for (size_t i = 1; i < LUnidade.size(); ++i)
            LUnidade[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(LUnidade[i])));
        return LUnidade + ".h";
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: verifica_camadas <top folder>\n";
        return 2;
    }
    const fs::path LTopo = argv[1];
    const std::vector<std::string> LCamadas = Camadas(LTopo);
    if (LCamadas.empty()) {
        std::cerr << "verifica_camadas: no add_subdirectory in " << (LTopo / "CMakeLists.txt").string() << "\n";
        return 2;
    }

    std::map<std::string, size_t> LCamadaDoCabecalho;
    std::vector<std::pair<fs::path, size_t>> LFontes;
    for (size_t i = 0; i < LCamadas.size(); ++i) {
        if (!fs::is_directory(LTopo / LCamadas[i]))
            continue;
        for (const auto &LItem : fs::recursive_directory_iterator(LTopo / LCamadas[i])) {
            if (!LItem.is_regular_file())
                continue;
            const std::string LCabecalho = CabecalhoDe(LItem.path());
            if (!LCabecalho.empty())
                LCamadaDoCabecalho.emplace(LCabecalho, i);
            if (Fonte(LItem.path()))
                LFontes.emplace_back(LItem.path(), i);
        }
    }
    std::sort(LFontes.begin(), LFontes.end());

    const std::regex LInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    int LiErros = 0;
    for (const auto &[LArquivo, LiCamada] : LFontes) {
        std::ifstream LEntrada(LArquivo);
        std::string LLinha;
        std::smatch LAchado;
        for (int LiLinha = 1; std::getline(LEntrada, LLinha); ++LiLinha) {
            if (!std::regex_search(LLinha, LAchado, LInclude))
                continue;
            const std::string LIncluido = LAchado[1];
            const auto LDono = LCamadaDoCabecalho.find(fs::path(LIncluido).filename().string());
            if (LDono == LCamadaDoCabecalho.end() || LDono->second <= LiCamada)
                continue;
            std::cout << fs::relative(LArquivo, LTopo).generic_string() << ":" << LiLinha << ": includes \""
                      << LIncluido << "\" of " << LCamadas[LDono->second] << "/, a later layer than "
                      << LCamadas[LiCamada] << "/\n";
            ++LiErros;
        }
    }
    if (LiErros) {
        std::cout << LiErros << " include(s) against the layers (" << LCamadas.front() << " first, "
                  << LCamadas.back() << " last, in the order of the top-level CMakeLists.txt)\n";
        return 1;
    }
    std::cout << "layers in order: " << LCamadas.size() << " folders, " << LFontes.size() << " sources\n";
    return 0;
}
