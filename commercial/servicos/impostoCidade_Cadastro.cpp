/*
 * Builds the form that edits one city's ISS settings, with a grid where the rate of each service
 * item is typed. The fields are bound to the city's row through dsEdicao, while the grid works on
 * the module's QPesqImpostos, so one save has two data sets to settle. PreparaCampos links the
 * grid to the module, and AplicaImpostoFixo then decides from the fixed-ISS switch whether the
 * grid shows and whether its rows must be read. GravaDados posts the open rate, lets the base form
 * save and then commits.
 */
#include "impostoCidade_Cadastro.h"

#include "impostoCidade.h"
#include "impostoCidade_Pesquisa.h"

#include "KOVADBGrid.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvModeloGrade.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Only the rate of a row is typed, 0 to 100 with up to four decimals.
class TEditorAliquota : public QStyledItemDelegate {
public:
    explicit TEditorAliquota(TkvGridDBTableView *poGrade) : QStyledItemDelegate(poGrade), FpGrade(poGrade) {}

    QWidget *createEditor(QWidget *poPai, const QStyleOptionViewItem &, const QModelIndex &pIndice) const override
    {
        // The column is recognised by its field name, not by its position, so a change in column
        // order keeps the rate as the typed one. A null editor leaves the other cells closed to
        // typing.
        if (FpGrade->CampoDaColuna(pIndice.column()).compare(QLatin1String("ALIQUOTAISS"), Qt::CaseInsensitive) != 0)
            return nullptr;
        auto *LpEditor = new QDoubleSpinBox(poPai);
        LpEditor->setObjectName(QStringLiteral("edAliquotaISS"));
        LpEditor->setRange(0, 100);
        // The spin box keeps two decimals by default, which would turn 2.0125 into 2.01.
        LpEditor->setDecimals(4);
        return LpEditor;
    }
    void setEditorData(QWidget *poEditor, const QModelIndex &pIndice) const override
    {
        // Starts from the value role, because the column's format shows only two decimals. A null
        // rate opens as 0.
        static_cast<QDoubleSpinBox *>(poEditor)->setValue(pIndice.data(TkvModeloGrade::CiPapelValor).toDouble());
    }
    void setModelData(QWidget *poEditor, QAbstractItemModel *poModelo, const QModelIndex &pIndice) const override
    {
        poModelo->setData(pIndice, static_cast<QDoubleSpinBox *>(poEditor)->value(), Qt::EditRole);
    }

private:
    TkvGridDBTableView *FpGrade;
};

}  // namespace

TFCTCL_ImpostoCidade_Cadastro::TFCTCL_ImpostoCidade_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edUF(kvEmpresaControles::Texto("edUF", 2, true))
    , edCidade(kvEmpresaControles::Texto("edCidade", 0, true))
    , cbImpostoFixo(kvEmpresaControles::Opcao("cbImpostoFixo"))
    , cbDeduzISS(kvEmpresaControles::Opcao("cbDeduzISS"))
    , edAliquotaMaxima(new TkvCurrencyEditDB)
    , edDtRevisaoLei(kvEmpresaControles::Data("edDtRevisaoLei", false))
    , edObservacaoISS(new TkvMemo)
    , grpServicos(new QGroupBox(QStringLiteral("Serviços:")))
    , grServicos(new TkvGridDBTableView)
{
    setObjectName(QStringLiteral("FCTCL_ImpostoCidade_Cadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Imposto por Cidade"));
    // These two fields only tell which city is open, so Tab goes past them to the settings.
    for (TkvTextEdit *LpFixo : {edUF, edCidade}) {
        LpFixo->setReadOnly(true);
        LpFixo->setFocusPolicy(Qt::NoFocus);
    }
    edUF->setFixedWidth(50);
    edCidade->setMinimumWidth(300);
    edAliquotaMaxima->setFixedWidth(120);
    edAliquotaMaxima->setObjectName(QStringLiteral("edAliquotaMaxima"));
    edAliquotaMaxima->setRange(0, 100);
    edObservacaoISS->setObjectName(QStringLiteral("edObservacaoISS"));
    edObservacaoISS->Validador().SetPodeVazio(true);
    edObservacaoISS->setFixedHeight(60);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("UF:"), edUF);
    AdicionaItem(LpItens, QStringLiteral("Cidade:"), edCidade);
    AdicionaItem(LpItens, QStringLiteral("Imposto Fixo"), cbImpostoFixo);
    AdicionaItem(LpItens, QStringLiteral("Deduzir ISS"), cbDeduzISS);
    AdicionaItem(LpItens, QStringLiteral("Alíquota Máxima:"), edAliquotaMaxima);
    AdicionaItem(LpItens, QStringLiteral("Revisto em:"), edDtRevisaoLei);
    AdicionaItem(LpItens, QStringLiteral("Observação:"), edObservacaoISS);
    dsEdicao->Liga(edUF, QStringLiteral("UF"));
    dsEdicao->Liga(edCidade, QStringLiteral("CIDADE"));
    dsEdicao->Liga(cbImpostoFixo, QStringLiteral("CONSIMPOSTOFIXO"));
    dsEdicao->Liga(cbDeduzISS, QStringLiteral("CONSDEDUZISS"));
    dsEdicao->Liga(edAliquotaMaxima, QStringLiteral("ALIQUOTAMAXIMA"));
    dsEdicao->Liga(edDtRevisaoLei, QStringLiteral("DTREVISAOLEI"));
    dsEdicao->Liga(edObservacaoISS, QStringLiteral("OBSERVACAOISS"));

    grServicos->setObjectName(QStringLiteral("grServicos"));
    grServicos->setItemDelegate(new TEditorAliquota(grServicos));
    grServicos->Navegador()->hide();
    grServicos->setMinimumSize(560, 160);
    auto *LpServicos = new QVBoxLayout(grpServicos);
    LpServicos->addWidget(grServicos);
    grpServicos->setObjectName(QStringLiteral("grpServicos"));
    LayoutCadastro()->addWidget(grpServicos, 1);
    // The signal comes from any change of state, by code as well as by a click, so the grid also
    // follows a value loaded into the box.
    connect(cbImpostoFixo, &QCheckBox::stateChanged, this, [this] { AplicaImpostoFixo(); });
}

void TFCTCL_ImpostoCidade_Cadastro::PreparaCampos()
{
    if (auto *LpModulo = qobject_cast<TdmCTCL_ImpostoCidade *>(Dados() ? Dados()->Objeto() : nullptr)) {
        grServicos->SetDataSet(LpModulo->QPesqImpostos);
        kvColunasImpostosCidade(grServicos);
    }
    grServicos->Modelo()->SetEditavel(!SomenteLeitura());
    // A box that loads with the state it already had sends no signal, so the grid is brought in
    // line here.
    AplicaImpostoFixo();
}

void TFCTCL_ImpostoCidade_Cadastro::AplicaImpostoFixo()
{
    auto *LpModulo = qobject_cast<TdmCTCL_ImpostoCidade *>(Dados() ? Dados()->Objeto() : nullptr);
    const QString LsFixo = cbImpostoFixo->Valor();
    // Only the value "0" shows the grid; any other value, an empty one included, hides it.
    const bool LbMostra = LsFixo == QLatin1String("0");
    grpServicos->setVisible(LbMostra);
    // Unticked for a city that had a fixed ISS: its items are read now (none typed yet).
    TkvOracleDataSet *LpImpostos = LpModulo ? LpModulo->QPesqImpostos : nullptr;
    // Rows already read are kept, and so are pending changes, so ticking and unticking the box
    // does not throw typed rates away. A city stored with a fixed ISS opens with no rows:
    // unticking passes 0 in place of the stored switch and its items come in, and a second round
    // finds rows and reads nothing.
    if (LpImpostos && LbMostra && (!LpImpostos->Active() || (LpImpostos->IsEmpty() && !LpImpostos->UpdatesPending())))
        LpModulo->AbreImpostos(0);
    if (LpModulo && LpModulo->QPesqImpostos->Active())
        kvColunasImpostosCidade(grServicos);
}

void TFCTCL_ImpostoCidade_Cadastro::GravaDados()
{
    auto *LpModulo = qobject_cast<TdmCTCL_ImpostoCidade *>(Dados() ? Dados()->Objeto() : nullptr);
    // A rate still being typed goes with the city.
    if (LpModulo && LpModulo->QPesqImpostos->Active() && LpModulo->QPesqImpostos->State() != dsBrowse)
        LpModulo->QPesqImpostos->Post();
    T_FormCadastro::GravaDados();
    if (!LpModulo)
        return;
    LpModulo->QPesquisa->Commit();
    // Comes after the commit: an exception in the base save or in the commit skips this line, so
    // the rates are not marked as done before they are stored.
    if (LpModulo->QPesqImpostos->Active())
        LpModulo->QPesqImpostos->CommitUpdates();
}
