/*
 * Builds the two dialogs in which the survey rows of a technical visit are edited, one for the
 * staff table and one for the equipment. Each constructor creates its controls in the initializer
 * list, then sets them out in form layouts with AdicionaItem and ties them to their columns
 * through dsEdicao. The small functions at the top make the item, quantity and amount fields, so
 * that these behave alike in both dialogs. Lists of choices come from queries and are opened with
 * the owner the dialog was given.
 */
#include "VisitaTecnica_CadastroDetalhe.h"

#include "VisitaTecnica.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvProspeccaoControles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>

namespace {

// The item: shown, given by the server.
TkvTextEdit *Item()
{
    TkvTextEdit *LpItem = kvEmpresaControles::Texto("edItem", 0, true);
    LpItem->setReadOnly(true);
    // Read-only alone would still let the field take the focus; with NoFocus, Tab and the mouse
    // pass over it.
    LpItem->setFocusPolicy(Qt::NoFocus);
    LpItem->setMaximumWidth(80);
    return LpItem;
}

// The number is held between 1 and 999999, the largest that six digits can write. To QIntValidator
// an empty text or a 0 is an intermediate input, not an acceptable one. The edit is the
// validator's parent and frees it.
TkvTextEdit *Quantidade()
{
    TkvTextEdit *LpQuantidade = kvEmpresaControles::Texto("edQuantidade", 6, false);
    LpQuantidade->setValidator(new QIntValidator(1, 999999, LpQuantidade));
    LpQuantidade->setMaximumWidth(100);
    return LpQuantidade;
}

TkvCurrencyEditDB *Valor(const char *psNome)
{
    TkvCurrencyEditDB *LpValor = kvProspeccaoControles::Valor(psNome);
    // Both dialogs require their amounts, so the permission to stay empty is withdrawn here once
    // for all of them.
    LpValor->Validador().SetPodeVazio(false);
    return LpValor;
}

}  // namespace

// Item, function, shift and quantity go into the main form layout, the rest into three boxes side
// by side. edFlags is not in the initializer list: the loop over the module's flags creates and
// fills it.
TFPRSP_VisitaTecnica_CadastroQuadro::TFPRSP_VisitaTecnica_CadastroQuadro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edItem(Item())
    , edFuncao(kvEmpresaControles::Texto("edFuncao", 100, false))
    , edEscala(kvEmpresaControles::Texto("edEscala", 60, false))
    , edQuantidade(Quantidade())
    , edSalario(Valor("edSalario"))
    , edAdicionais(kvEmpresaControles::Texto("edAdicionais", 200, false))
    , edRefeicao(Valor("edRefeicao"))
    , edTransporte(Valor("edTransporte"))
    , edCestaBasica(Valor("edCestaBasica"))
    , edAssMedica(Valor("edAssMedica"))
{
    setObjectName(QStringLiteral("FPRSP_VisitaTecnica_CadastroQuadro"));
    setWindowTitle(QStringLiteral("Edição de Quadro de Visita Técnica"));
    edAdicionais->setMinimumWidth(200);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Item:"), edItem);
    AdicionaItem(LpItens, QStringLiteral("Função:"), edFuncao);
    AdicionaItem(LpItens, QStringLiteral("Escala:"), edEscala);
    AdicionaItem(LpItens, QStringLiteral("Quantidade:"), edQuantidade);
    dsEdicao->Liga(edItem, QStringLiteral("ITEM"));
    dsEdicao->Liga(edFuncao, QStringLiteral("FUNCAO"));
    dsEdicao->Liga(edEscala, QStringLiteral("ESCALA"));
    dsEdicao->Liga(edQuantidade, QStringLiteral("QUANTIDADE"));

    auto *LpBeneficios = new QGroupBox(QStringLiteral("Benefícios"));
    QFormLayout *LpItensBen = NovoLayoutItens(LpBeneficios);
    // One row per benefit: label, control and column. The loop below places and binds in one pass,
    // so "Refeição:" shows edRefeicao and ties it to VLREFEICAO. The labels have accents and are
    // read as UTF-8; the column names are plain ASCII.
    const std::tuple<const char *, QWidget *, const char *> LaBeneficios[] = {
        {"Salário:", edSalario, "SALARIO"},           {"Adicionais:", edAdicionais, "ADICIONAIS"},
        {"Refeição:", edRefeicao, "VLREFEICAO"},       {"Transporte:", edTransporte, "VLTRANSPORTE"},
        {"Cesta Básica:", edCestaBasica, "VLCESTABASICA"}, {"Assistência Médica:", edAssMedica, "VLASSMEDICA"}};
    for (const auto &[LsRotulo, LpControle, LsCampo] : LaBeneficios) {
        AdicionaItem(LpItensBen, QString::fromUtf8(LsRotulo), LpControle);
        dsEdicao->Liga(LpControle, QLatin1String(LsCampo));
    }

    // The flags: yes or no, as the system's constants of group 0 say.
    auto *LpEPIs = new QGroupBox(QStringLiteral("EPIs"));
    auto *LpFerramental = new QGroupBox(QStringLiteral("Ferramental Individual"));
    QFormLayout *LpItensEPI = NovoLayoutItens(LpEPIs);
    QFormLayout *LpItensFer = NovoLayoutItens(LpFerramental);
    const QString LsSimNao =
        QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_glb_constante c WHERE c.CodGrupo = 0 ORDER BY 1");
    const QList<TdmPRSP_VisitaTecnica::TFlagQuadro> &LaFlags = TdmPRSP_VisitaTecnica::FlagsQuadro();
    // The module's list decides which flags exist and in what order, and edFlags[i] is the control
    // of flag i because each pass appends exactly one.
    for (qsizetype i = 0; i < LaFlags.size(); ++i) {
        // Drops the first four characters of the column name, so every flag's column needs a
        // prefix of that length: CONSTIPO, for one, would give "edTIPO".
        const QByteArray LsNome = "ed" + QByteArray(LaFlags[i].sCampo).mid(4);
        TkvComboBoxLookup *LpFlag = kvProspeccaoControles::Lista(LsNome.constData(), LsSimNao, false, 110);
        AbreLookup(LpFlag, poDono);
        // The box is chosen by position alone: the first CiFlagsEPI flags are protective equipment
        // and the rest tools. A flag added to the module's list must go on the right side of that
        // limit.
        AdicionaItem(i < TdmPRSP_VisitaTecnica::CiFlagsEPI ? LpItensEPI : LpItensFer, QString::fromUtf8(LaFlags[i].sRotulo),
                     LpFlag);
        // A list is bound to two columns, the code's and the text's, as CONSTIPO and V_TIPO are in
        // the equipment dialog.
        dsEdicao->Liga(LpFlag, QLatin1String(LaFlags[i].sCampo), QLatin1String(LaFlags[i].sTexto));
        edFlags.append(LpFlag);
    }
    auto *LpGrupos = new QHBoxLayout;
    // The boxes hold different numbers of fields; aligned to the top, each keeps its own height
    // instead of stretching to that of the tallest.
    LpGrupos->addWidget(LpBeneficios, 0, Qt::AlignTop);
    LpGrupos->addWidget(LpEPIs, 0, Qt::AlignTop);
    LpGrupos->addWidget(LpFerramental, 0, Qt::AlignTop);
    LayoutCadastro()->addLayout(LpGrupos);
}

// All five fields fit in one form layout here. The kinds of equipment are sorted by description
// (ORDER BY 2), unlike the yes-or-no lists of the staff dialog, which go by code.
TFPRSP_VisitaTecnica_CadastroEquipto::TFPRSP_VisitaTecnica_CadastroEquipto(QObject *poDono)
    : T_FormCadastro(poDono)
    , edItem(Item())
    , edTipo(kvProspeccaoControles::Lista(
          "edTipo", QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_dvcl_constante c WHERE c.CodGrupo = 5 "
                                   "ORDER BY 2")))
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 200, false))
    , edQuantidade(Quantidade())
    , edValor(Valor("edValor"))
{
    setObjectName(QStringLiteral("FPRSP_VisitaTecnica_CadastroEquipto"));
    setWindowTitle(QStringLiteral("Edição de Equipamento de Visita Técnica"));
    AbreLookup(edTipo, poDono);
    edDescricao->setMinimumWidth(320);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Item:"), edItem);
    AdicionaItem(LpItens, QStringLiteral("Tipo do Equipamento:"), edTipo);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescricao);
    AdicionaItem(LpItens, QStringLiteral("Quantidade:"), edQuantidade);
    AdicionaItem(LpItens, QStringLiteral("Valor:"), edValor);
    dsEdicao->Liga(edItem, QStringLiteral("ITEM"));
    dsEdicao->Liga(edTipo, QStringLiteral("CONSTIPO"), QStringLiteral("V_TIPO"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    dsEdicao->Liga(edQuantidade, QStringLiteral("QUANTIDADE"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
}
