/*
 * Edits a model together with the calculation workbook stored in its MODELOQUADRO field. The
 * constructor builds the controls and ties them to the row through dsEdicao; PreparaCampos then
 * loads the stored workbook into FModelo, which pvModeloAtual displays. A new workbook comes from
 * a local file or from the storage bucket, and both ways end in Carrega, which checks it before
 * replacing anything. HabilitaModelo opens the workbook group for a single value of edFormaQuadro.
 * SalvaModelo goes the other way, writing FModelo to a file on disk and leaving the row as it is.
 */
#include "pacModelo_Cadastro.h"

#include "GXR_AWSS3.h"
#include "KOVAGlobal.h"
#include "KOVALookupComboBox.h"
#include "kvControlesModelo.h"
#include "KOVAMensagem.h"
#include "KOVADMBase.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvPlanilhaVisual.h"
#include "kvReferenciaPlanilha.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

using kvControlesModelo::Botao;
using kvControlesModelo::Constante;

// The one value of edFormaQuadro that works with a workbook; kept as text because it is compared
// with ValorString.
const char *const CsFormaTemplate = "94";

}  // namespace

TFPROP_CelulaGRP_Cadastro::TFPROP_CelulaGRP_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDescrModelo(kvEmpresaControles::Texto("edDescrModelo", 100, false))
    , edExplicacao(new TkvMemo)
    , cbPermiteQuadro(kvEmpresaControles::Opcao("cbPermiteQuadro"))
    , cbPermiteEquipto(kvEmpresaControles::Opcao("cbPermiteEquipto"))
    , cbAtivo(kvEmpresaControles::Opcao("cbAtivo"))
    , edFormaTxLc(Constante("edFormaTxLc", 9, "vw_prop_constante"))
    , edTpFormula(Constante("edTpFormula", 48, "vw_glb_constante"))
    , edFormaQuadro(Constante("edFormaQuadro", 73, "vw_glb_constante"))
    , grpModeloQuadro(new QGroupBox(QStringLiteral("Modelo de cálculo para quadro:")))
    , pvModeloAtual(new TkvPlanilhaVisual)
    , btCarregar(Botao("btCarregar", QStringLiteral("Escolher…")))
    , btSalvar(Botao("btSalvar", QStringLiteral("Salvar Modelo")))
    , btBuscarPadrao(Botao("btBuscarPadrao", QStringLiteral("Buscar Padrão GXR")))
{
    setObjectName(QStringLiteral("FPROP_CelulaGRP_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Modelo de Planilha"));
    edExplicacao->setObjectName(QStringLiteral("edExplicacao"));
    edExplicacao->Validador().SetPodeVazio(true);
    edExplicacao->setFixedHeight(56);
    edDescrModelo->setMinimumWidth(420);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescrModelo);
    AdicionaItem(LpItens, QStringLiteral("Explicação:"), edExplicacao);
    AdicionaItem(LpItens, QStringLiteral("Quadro:"), cbPermiteQuadro);
    AdicionaItem(LpItens, QStringLiteral("Equipamentos:"), cbPermiteEquipto);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), cbAtivo);
    AdicionaItem(LpItens, QStringLiteral("Forma de determinar taxa e lucro:"), edFormaTxLc);
    AdicionaItem(LpItens, QStringLiteral("Tipo das fórmulas:"), edTpFormula);
    AdicionaItem(LpItens, QStringLiteral("Forma do cálculo do quadro:"), edFormaQuadro);

    grpModeloQuadro->setObjectName(QStringLiteral("grpModeloQuadro"));
    auto *LpModelo = new QFormLayout(grpModeloQuadro);
    pvModeloAtual->setObjectName(QStringLiteral("pvModeloAtual"));
    pvModeloAtual->setMinimumSize(640, 260);
    LpModelo->addRow(QStringLiteral("Modelo atual:"), pvModeloAtual);
    LpModelo->addRow(QStringLiteral("Carregar novo arquivo:"), btCarregar);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addWidget(btSalvar);
    LpBotoes->addWidget(btBuscarPadrao);
    LpBotoes->addStretch();
    LpModelo->addRow(LpBotoes);
    LayoutCadastro()->addWidget(grpModeloQuadro, 1);

    dsEdicao->Liga(edDescrModelo, QStringLiteral("DESCRMODELO"));
    dsEdicao->Liga(edExplicacao, QStringLiteral("EXPLICACAO"));
    dsEdicao->Liga(cbPermiteQuadro, QStringLiteral("CONSPERMITEQUADRO"));
    dsEdicao->Liga(cbPermiteEquipto, QStringLiteral("CONSPERMITEEQUIPTO"));
    dsEdicao->Liga(cbAtivo, QStringLiteral("CONSATIVO"));
    // These three pickers are bound to two fields each, the constant's code and its text: a row
    // with 90 in CONSFORMATXLC has the matching description in FORMATXLC.
    dsEdicao->Liga(edFormaTxLc, QStringLiteral("CONSFORMATXLC"), QStringLiteral("FORMATXLC"));
    dsEdicao->Liga(edTpFormula, QStringLiteral("CONSTPFORMULA"), QStringLiteral("TPFORMULA"));
    dsEdicao->Liga(edFormaQuadro, QStringLiteral("CONSFORMAQUADRO"), QStringLiteral("FORMAQUADRO"));
    for (TkvComboBoxLookupConstante *LpLookup : {edFormaTxLc, edTpFormula, edFormaQuadro})
        T_FormCadastro::AbreLookup(LpLookup, poDono);
    // Connected only after the lookups are opened, so what they do while opening does not reach
    // HabilitaModelo; PreparaCampos calls it directly for the first state.
    connect(edFormaQuadro, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_CelulaGRP_Cadastro::HabilitaModelo);

    connect(btCarregar, &QPushButton::clicked, this, [this] {
        // The dialog belongs to dmKOVAGlobal, so it is not deleted here, and title and filter are
        // set at each click because other uses may have left their own.
        QFileDialog *LpDialogo = dmKOVAGlobal->oAbrirArquivo();
        LpDialogo->setWindowTitle(QStringLiteral("Modelo de cálculo"));
        LpDialogo->setNameFilter(QStringLiteral("Modelo de cálculo (*.XLSX *.xlsx)"));
        if (LpDialogo->exec() == QDialog::Accepted && !LpDialogo->selectedFiles().isEmpty())
            CarregaArquivo(LpDialogo->selectedFiles().constFirst());
    });
    connect(btSalvar, &QPushButton::clicked, this, [this] {
        QFileDialog *LpDialogo = dmKOVAGlobal->oSalvarArquivos();
        LpDialogo->setWindowTitle(QStringLiteral("Modelo de Memória de Càlculo de Quadro de PAC"));
        LpDialogo->setNameFilter(QStringLiteral("Modelo de Memória de Càlculo de Quadro de PAC (*.XLSX *.xlsx)"));
        // Adds the extension when none is typed: "quadro" is saved as "quadro.xlsx".
        LpDialogo->setDefaultSuffix(QStringLiteral("xlsx"));
        if (LpDialogo->exec() == QDialog::Accepted && !LpDialogo->selectedFiles().isEmpty())
            SalvaModelo(LpDialogo->selectedFiles().constFirst());
    });
    connect(btBuscarPadrao, &QPushButton::clicked, this, [this] { BuscaPadrao(); });
}

void TFPROP_CelulaGRP_Cadastro::PreparaCampos()
{
    TkvOracleDataSet *LpLinha = dsEdicao->DataSet();
    // The dataset, the field or its value may each be absent; all three cases end as an empty
    // array, meaning no workbook.
    const TkvCampo *LpCampo = LpLinha ? LpLinha->FindField(QStringLiteral("MODELOQUADRO")) : nullptr;
    try {
        FModelo.Define(LpCampo && !LpCampo->IsNull() ? LpCampo->AsBytes() : QByteArray());
    } catch (const std::exception &) {
        // A stored template the reader refuses is kept, just not shown.
        FModelo.Define(QByteArray());
    }
    // The view is given the address of the member FModelo, so it has to be told again whenever the
    // contents change, here and in Carrega.
    pvModeloAtual->Define(&FModelo);
    HabilitaModelo();
}

void TFPROP_CelulaGRP_Cadastro::HabilitaModelo()
{
    const bool LbTemplate = edFormaQuadro->ValorString() == QLatin1String(CsFormaTemplate);
    // btSalvar has no line of its own because it follows its group: on a read-only form the
    // workbook can still be saved to disk, while the two buttons that replace it are off.
    grpModeloQuadro->setEnabled(LbTemplate);
    btCarregar->setEnabled(LbTemplate && !SomenteLeitura());
    btBuscarPadrao->setEnabled(LbTemplate && !SomenteLeitura());
}

bool TFPROP_CelulaGRP_Cadastro::Carrega(const QByteArray &psDados)
{
    try {
        // The checks run on the raw bytes and on a throwaway LNovo. Whatever is refused throws
        // here, before FModelo, the view or the row has been touched, so the former workbook stays
        // in place.
        kvReferenciaPlanilha::VerificaModelo(psDados);
        TkvPlanilhaCalculo LNovo;
        LNovo.Define(psDados);
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Modelo de cálculo não aceito"), QString::fromUtf8(E.what()));
        return false;
    }
    FModelo.Define(psDados);
    pvModeloAtual->Define(&FModelo);
    if (TkvOracleDataSet *LpLinha = dsEdicao->DataSet()) {
        // The row must be in editing before its field is set. The bytes are stored as they were
        // received, not as FModelo would write them, and this method does not save the row.
        T_FormCadastro::EditaRegistro(*LpLinha);
        LpLinha->FieldByName(QStringLiteral("MODELOQUADRO")).SetValue(psDados);
    }
    return true;
}

bool TFPROP_CelulaGRP_Cadastro::CarregaArquivo(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly)) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Modelo de cálculo não aceito"),
                                   QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(psArquivo, LArquivo.errorString()));
        return false;
    }
    return Carrega(LArquivo.readAll());
}

bool TFPROP_CelulaGRP_Cadastro::BuscaPadrao()
{
    // Declared outside the try so that the catch covers the download alone; a workbook that
    // arrives but is refused gets Carrega's own message instead of a system error.
    QByteArray LsDados;
    try {
        const auto LpObjeto = TdmGXR_AWSS3::downloadStream(TdmGXR_AWSS3::BucketFabricante(), TdmGXR_AWSS3::CPastaModelos,
                                                           TdmGXR_AWSS3::CModeloQuadroPrecos);
        LsDados = LpObjeto->readAll();
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return false;
    }
    return Carrega(LsDados);
}

bool TFPROP_CelulaGRP_Cadastro::SalvaModelo(const QString &psArquivo)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile LArquivo(psArquivo);
    // The order matters: an empty model stops before the file is opened, a short write, say 5000
    // of 8000 bytes on a full disk, stops before commit, and commit comes last because it can fail
    // too.
    if (FModelo.Vazia() || !LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(FModelo.Planilha()) != FModelo.Planilha().size() ||
        !LArquivo.commit()) {
        TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Modelo não salvo"),
                                   FModelo.Vazia() ? QStringLiteral("O modelo não tem memória de cálculo.")
                                                   : QStringLiteral("Não foi possível gravar %1: %2").arg(psArquivo, LArquivo.errorString()));
        return false;
    }
    return true;
}
