/*
 * Adds the approval area to a request's edit form: the answer, its justification and a preview of
 * the stored report. The area stays hidden until _preparaTela finds the form in analysis mode;
 * then it replaces the groups named by the subclass and CarregaPrevia fills the preview for the
 * focused request. Confirmar checks the answer, asks for confirmation and passes it to the
 * module's Liberar, closing the form only if that succeeds. ExigeCampos is a separate helper for
 * subclasses that validate fields directly on the dataset.
 */
#include "SRO_Solicitacao_Cadastro.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRelBusca.h"
#include "kvRelMotor.h"
#include "kvRelPrevia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace SRO_Etapas;

namespace {
const QString CsTituloRelatorio = QStringLiteral("Geração de relatório");
const QString CsNaoGerou = QStringLiteral("Não foi possível gerar o relatório solicitado.");
}  // namespace

// FpModulo is null when the owner isn't a TdmSRO_Solicitacao, so the methods that use it test it
// first.
TFSRO_Solicitacao_Cadastro::TFSRO_Solicitacao_Cadastro(QObject *poDono, const QString &psTituloAprovacao)
    : T_FormCadastro(poDono)
    , grAprovacao(new QGroupBox(psTituloAprovacao))
    , edLiberado(new TkvComboBoxLookupConstante)
    , edJustificativa(new TkvMemo)
    , pnPrevia(new QWidget)
    , acLiberar(NovaAcao(this, "acLiberar", QStringLiteral("Confirmar")))
    , btnConfirmar(new QPushButton(QStringLiteral("Confirmar")))
    , FpModulo(qobject_cast<TdmSRO_Solicitacao *>(poDono))
{
    grAprovacao->setObjectName(QStringLiteral("grAprovacao"));
    edLiberado->setObjectName(QStringLiteral("edLiberado"));
    edLiberado->SetConstanteGrupo(0);
    edLiberado->SetConstanteView(QStringLiteral("vw_glb_constante"));
    edLiberado->setMaximumWidth(160);
    edJustificativa->setObjectName(QStringLiteral("edJustificativa"));
    edJustificativa->setFixedHeight(60);
    pnPrevia->setObjectName(QStringLiteral("pnPrevia"));
    auto *LpPrevia = new QVBoxLayout(pnPrevia);
    LpPrevia->setContentsMargins(0, 0, 0, 0);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    AbreLookup(edLiberado, poDono);

    auto *LpLayout = new QVBoxLayout(grAprovacao);
    auto *LpItens = new QFormLayout;
    LpItens->addRow(QStringLiteral("Liberado:"), edLiberado);
    LpItens->addRow(QStringLiteral("Justificativa:"), edJustificativa);
    auto *LpLinha = new QHBoxLayout;
    LpLinha->addLayout(LpItens, 1);
    LpLinha->addWidget(btnConfirmar, 0, Qt::AlignBottom);
    LpLayout->addLayout(LpLinha);
    LpLayout->addWidget(pnPrevia, 1);
    grAprovacao->hide();
    btnConfirmar->hide();
    // Outside the request's group, which a read-only form disables.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        // With no stretch for the request's group and 1 for the approval area, the spare height
        // goes to the preview.
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertWidget(1, grAprovacao, 1);
    }
    else
        LayoutCadastro()->addWidget(grAprovacao, 1);
    // The button only triggers the action, so both lead to the same Confirmar.
    connect(btnConfirmar, &QPushButton::clicked, acLiberar, &QAction::trigger);
    connect(acLiberar, &QAction::triggered, this, &TFSRO_Solicitacao_Cadastro::Confirmar);
}

// C++ destroys the members before the base class deletes the child widgets, so without the
// explicit delete the engine in FpMotor would go before its preview. Qt removes a deleted child
// from its parent, so it isn't deleted twice.
TFSRO_Solicitacao_Cadastro::~TFSRO_Solicitacao_Cadastro()
{
    // The preview lays pages out through the engine: it goes first.
    delete FpPrevia;
}

// The mode must already be set when this runs, because everything after the base call depends on
// it.
void TFSRO_Solicitacao_Cadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    const bool LbAnalise = FeModo == TdmSRO_Solicitacao::TModo::Analise;
    for (QWidget *LpGrupo : DadosOcultosNaAnalise())
        LpGrupo->setVisible(!LbAnalise);
    grAprovacao->setVisible(LbAnalise);
    btnConfirmar->setVisible(LbAnalise);
    acLiberar->setVisible(LbAnalise);
    acLiberar->setEnabled(LbAnalise);
    btnConfirmar->setEnabled(LbAnalise);
    // The answer is mandatory only while it is visible; otherwise an ordinary save could be
    // stopped by an empty field the user can't see.
    edLiberado->Validador().SetPodeVazio(!LbAnalise);
    // Called after the general visibility is set, so a subclass can still hide a group of its own.
    AjustaModo();
    if (!LbAnalise)
        return;
    // The size limit is lifted first, because Qt would otherwise clip the resize to the old
    // maximum.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(1000, 900);
    // Maximised once shown: the form sizes itself to its contents before it shows.
    QTimer::singleShot(0, this, [this] { showMaximized(); });
    CarregaPrevia();
}

// A failure here leaves the preview area empty but the form open, so the request can still be
// answered. A missing report and an exception each show a message.
void TFSRO_Solicitacao_Cadastro::CarregaPrevia()
{
    if (!FpModulo)
        return;
    TkvOracleSession *LpSessao = FpModulo->QPesquisa->Session();
    const int LiRelatorio = FpModulo->RelatorioAnalise();
    try {
        const std::optional<QByteArray> LaDefinicao = kvRelBusca::Definicao(LpSessao, LiRelatorio);
        if (!LaDefinicao) {
            TFkvMensagem::MensagemErro(CsTituloRelatorio, CsNaoGerou,
                                       QStringLiteral("Relatório da ") + Sigla(FpModulo->Tipo())
                                           + QStringLiteral(" não foi localizado no banco de dados."));
            return;
        }
        FpMotor = std::make_unique<TkvRelMotor>(LpSessao);
        if (!kvRelBusca::CarregaModelo(*FpMotor, *LaDefinicao, LiRelatorio))
            return;
        const QString LsVariavel = FpModulo->VariavelRelatorio();
        const QVariant LvId = FpModulo->IdFocado();
        // Supplies the request's key when the report asks for the module's variable, in whatever
        // case the name is written: viIDSAFE and VIIDSAFE both match. The name and key are
        // captured by value because the engine keeps the callback after this method returns. Other
        // variables are left untouched.
        FpMotor->OnGetValue = [LsVariavel, LvId](const QString &psNome, QVariant &pvValor) {
            if (psNome.compare(LsVariavel, Qt::CaseInsensitive) == 0)
                pvValor = LvId;
        };
        if (!FpMotor->Prepara())
            return;
        // The preview is created under pnPrevia and depends on the engine, which is why FpMotor is
        // a member and not a local.
        FpPrevia = FpMotor->CriaPrevia(pnPrevia);
        if (FpPrevia)
            pnPrevia->layout()->addWidget(FpPrevia);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(CsTituloRelatorio, CsNaoGerou, QString::fromUtf8(E.what()));
    }
}

void TFSRO_Solicitacao_Cadastro::Confirmar()
{
    if (!FpModulo || FeModo != TdmSRO_Solicitacao::TModo::Analise)
        return;
    const TTipo LeTipo = FpModulo->Tipo();
    const QVariant LvResposta = edLiberado->EditValue();
    const QString LsJustificativa = edJustificativa->toPlainText().trimmed();
    // Must come before toInt(), which would turn a missing answer into 0, the value treated below
    // as a rejection.
    if (LvResposta.isNull() || !LvResposta.isValid()) {
        TFkvMensagem::Aviso(FpModulo->TituloMensagem(), QString(), AvisoSemResposta(LeTipo));
        return;
    }
    const int LiResposta = LvResposta.toInt();
    // A rejection needs a reason. The text was trimmed above, so one made only of spaces counts as
    // empty.
    if (LiResposta == 0 && LsJustificativa.isEmpty()) {
        TFkvMensagem::Aviso(FpModulo->TituloMensagem(), QString(), AvisoSemJustificativa(LeTipo));
        return;
    }
    if (!TFkvMensagem::Confirmar(FpModulo->TituloMensagem(), QString(),
                                 PerguntaAnalise(LeTipo, LiResposta, FpModulo->IdFocado().toLongLong())))
        return;
    // When the move fails the form stays open with the answer and justification as typed, ready
    // for another try.
    if (FpModulo->Liberar(LiResposta, LsJustificativa))
        FechaCom(mrGravou);
}

// Goes through the whole list instead of stopping at the first gap, and appends to
// FsErroConsistencia without clearing it, so earlier messages survive. With two fields missing,
// the text gets two entries separated by a line break and the result is false.
bool TFSRO_Solicitacao_Cadastro::ExigeCampos(std::initializer_list<std::pair<const char *, const char *>> paCampos)
{
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    bool LbValido = true;
    for (const auto &[LsCampo, LsTitulo] : paCampos) {
        // Without a dataset there is nothing to test, so no field is reported and the result stays
        // true.
        if (!LpDados || !LpDados->FieldByName(QLatin1String(LsCampo)).IsNull())
            continue;
        if (!FsErroConsistencia.isEmpty())
            FsErroConsistencia += QStringLiteral("<br>");
        // Titles are read as UTF-8 because they carry accents, as in "Salário"; the field names
        // are plain ASCII, so Latin-1 is enough for them.
        FsErroConsistencia += QStringLiteral("<li><b>") + QString::fromUtf8(LsTitulo) + QStringLiteral("</b>: campo obrigatório.</li>");
        LbValido = false;
    }
    return LbValido;
}
