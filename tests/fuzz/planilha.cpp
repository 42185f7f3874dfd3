// The spreadsheet reader, XLSX and XLS (told apart by the first bytes, as the reader does):
// every sheet reads or is refused with EkvErroPlanilha. The properties: rows are as wide as
// the header, column names are unique, numbers are finite.
#include "comum.h"
#include "kvPlanilha.h"

#include <QSet>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pDados, size_t piTamanho)
{
    if (piTamanho > 1000000)
        return -1;
    const QString LsArquivo = fuzz::Arquivo(pDados, piTamanho, "entrada");
    try {
        const std::unique_ptr<TkvPlanilha> LpPlanilha = TkvPlanilha::Abre(LsArquivo);
        for (const QString &LsAba : LpPlanilha->Abas()) {
            try {
                const TkvAbaPlanilha LAba = LpPlanilha->LeAba(LsAba);
                QSet<QString> LNomes;
                for (const QString &LsColuna : LAba.aColunas)
                    if (LNomes.contains(LsColuna.toUpper()))
                        fuzz::Falha("nome de coluna repetido", LsColuna);
                    else
                        LNomes.insert(LsColuna.toUpper());
                for (const QVariantList &LaLinha : LAba.aLinhas) {
                    if (LaLinha.size() != LAba.aColunas.size())
                        fuzz::Falha("linha de outra largura que o cabeçalho");
                    for (const QVariant &LvValor : LaLinha)
                        if (LvValor.typeId() == QMetaType::Double && !std::isfinite(LvValor.toDouble()))
                            fuzz::Falha("número não finito", LvValor.toString());
                }
            } catch (const EkvErroPlanilha &) {
            }
        }
    } catch (const EkvErroPlanilha &) {
    }
    return 0;
}
