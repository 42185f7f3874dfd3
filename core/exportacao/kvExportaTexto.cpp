/*
 * Writes the grid as lines of text: the column titles first, then the rows LinhasExportadas lets
 * through, each handed to TkvArquivoExportacao. Fecha comes last, after every line.
 */
#include "kvExportacao.h"

#include "kvArquivoExportacao.h"

namespace kvExportacao {

void GravaTexto(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes)
{
    const auto &LaColunas = pFonte.Colunas();
    const std::vector<bool> LaAspas(LaColunas.size(), true);
    TkvArquivoExportacao LArquivo(psArquivo, false);
    QStringList LaValores;
    for (const TkvColunaExportacao &LColuna : LaColunas)
        LaValores << LColuna.sTitulo;
    LArquivo.EscreveLinha(LaValores, LaAspas);
    for (int l : LinhasExportadas(pFonte, pOpcoes)) {
        LaValores.clear();
        if (pFonte.Tipo(l) == TkvTipoLinhaExportacao::Grupo) {
            // A group line carries just its caption, with no empty values for the remaining
            // columns.
            LArquivo.EscreveLinha({pFonte.Texto(l, 0)}, LaAspas);
            continue;
        }
        for (size_t c = 0; c < LaColunas.size(); ++c)
            LaValores << pFonte.Texto(l, int(c));
        LArquivo.EscreveLinha(LaValores, LaAspas);
    }
    LArquivo.Fecha();
}

}  // namespace kvExportacao
