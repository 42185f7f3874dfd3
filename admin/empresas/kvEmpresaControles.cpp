/*
 * Makes edit controls already named and with their rule on empty values, and arranges the columns
 * of a grid. The controls come back without a parent, so the caller must place them where
 * something owns them. A lookup only receives its query here; opening it is left to the caller.
 */
#include "kvEmpresaControles.h"

#include "KOVADBGrid.h"
#include "kvColunaSimNao.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"

#include <QHeaderView>

namespace kvEmpresaControles {

TkvTextEdit *Texto(const char *psNome, int piTamanho, bool pbPodeVazio)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    if (piTamanho > 0)
        LpEdit->setMaxLength(piTamanho);
    LpEdit->Validador().SetPodeVazio(pbPodeVazio);
    return LpEdit;
}

TkvDateEdit *Data(const char *psNome, bool pbPodeVazio)
{
    auto *LpEdit = new TkvDateEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->Validador().SetPodeVazio(pbPodeVazio);
    LpEdit->setFixedWidth(130);
    return LpEdit;
}

TkvCheckBox *Opcao(const char *psNome)
{
    auto *LpOpcao = new TkvCheckBox;
    LpOpcao->setObjectName(QLatin1String(psNome));
    return LpOpcao;
}

TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetSQLText(psSQL);
    return LpLookup;
}

void Colunas(TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas, std::initializer_list<const char *> paSimNao)
{
    poGrade->DefineColunas(paColunas);
    // The visual index is asked again at each step because every move shifts other columns. With
    // C, A, B on screen and A, B, C declared, A moves to 0 (A, C, B) and then B to 1 (A, B, C).
    for (int LiPosicao = 0; LiPosicao < paColunas.size(); ++LiPosicao)
        if (const int LiColuna = poGrade->Coluna(paColunas[LiPosicao].sCampo); LiColuna >= 0)
            poGrade->header()->moveSection(poGrade->header()->visualIndex(LiColuna), LiPosicao);
    // A delegate already set on the column is kept. The grid is made the parent of the new one
    // because Qt's views do not take ownership of delegates.
    for (const char *LsCampo : paSimNao)
        if (const int LiColuna = poGrade->Coluna(QLatin1String(LsCampo)); LiColuna >= 0 && !poGrade->itemDelegateForColumn(LiColuna))
            poGrade->setItemDelegateForColumn(LiColuna, new TkvColunaSimNao(poGrade));
}

}  // namespace kvEmpresaControles
