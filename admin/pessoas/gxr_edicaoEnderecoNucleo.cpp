/*
 * Keeps the address controls, their row and the map in step for two editors, told apart by a mode.
 * Prepara selects the lists from the row and takes a snapshot of the watched columns; later row
 * changes reach DadosMudaram, which redraws the map at once or leaves it pending until the focus
 * moves. Leaving the postcode runs BuscaCEP, which fills the row and redraws. AtualizaMapa uses
 * stored coordinates or starts a search, whose answer comes back through Respondeu. A mark on the
 * data source holds back redrawing while this code writes.
 */
#include "gxr_edicaoEnderecoNucleo.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvConsultaCEP.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvMapa.h"
#include "kvOracleDataSet.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QScreen>

namespace {

constexpr int CiSuprimido = 999;

// The union adds a blank row with a null key; Seleciona takes a null key as not found, so it never
// picks that row.
const char *const CsSQLTipo =
    "select codlogradourotipo codigo, desctipo descricao from glb_logradourotipo union SELECT Null AS Codigo, "
    "Null AS Descricao from dual order by descricao";
const char *const CsSQLEstado =
    "select CodEstado AS Codigo, v_SiglaEstado AS DEscricao, Sigla from vw_GLB_ESTADO c ORDER BY Descricao";
// One name in several forms, because SelecionaCidade compares stored and looked-up spellings
// against different columns. With a null CodEstado the equality matches no city.
const char *const CsSQLCidade =
    "select c.CodEstadoCidade as Codigo, Cidade as Descricao, pkgkova.kvNormalizeText(Cidade) as DescricaoNormal, "
    "InitCap(Cidade) as DescricaoCEP, lower(Cidade) as CidadeLC from vw_glb_estadocidade c where CodEstado=:CodEstado "
    "order by descricao";

}  // namespace

// The upper latitude is exclusive, the other limits inclusive. For example -23.55, -46.63 is
// inside, while 0, 0 is outside because its longitude lies east of -34.8.
bool kvDentroDoBrasil(double pdLatitude, double pdLongitude)
{
    return pdLatitude >= -33.76 && pdLatitude < 5.2833 && pdLongitude >= -74.0 && pdLongitude <= -34.8;
}

TkvNucleoEndereco::TkvNucleoEndereco(TkvModo peModo, const TkvControlesEndereco &pControles, TkvFonteDados *poFonte,
                                     QObject *poDono)
    : QObject(poDono), FeModo(peModo), C(pControles), FpFonte(poFonte), FpCEP(kvConsultaCEP::Cria()),
      FpGeo(kvGeocodificador::Cria(this))
{
    C.edLogradouroTipo->SetSQLText(QString::fromLatin1(CsSQLTipo));
    C.edUF->SetSQLText(QString::fromLatin1(CsSQLEstado));
    C.edCidade->SetSQLText(QString::fromLatin1(CsSQLCidade));
    C.edCidade->DataSetPesquisa()->SetVariable(QStringLiteral("CodEstado"), QVariant());
    C.pMapa->ConfiguraDaInstalacao();
    C.pMapa->SetZoom(15);
    connect(FpGeo, &IkvGeocodificador::Respondeu, this, &TkvNucleoEndereco::Respondeu);
    // DadosMudaram tests the focus against these same four controls: one missing here would leave
    // its pending redraw waiting, since a filtered focus loss is what picks it up.
    for (QWidget *LpEdit : {C.edCEP, C.edLogradouro, C.edNumero, C.edComplemento})
        LpEdit->installEventFilter(this);
    // A chosen state brings its cities.
    connect(C.edUF, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        if (!C.edUF->Texto().isEmpty())
            RecarregaCidades();
    });
}

// Defined here, where IkvConsultaCEP is a complete type: the unique_ptr must be able to delete it,
// and the header only declares the class.
TkvNucleoEndereco::~TkvNucleoEndereco() = default;

TkvOracleDataSet *TkvNucleoEndereco::DataSet() const
{
    return FpFonte->DataSet();
}

QString TkvNucleoEndereco::Campo(const char *psNome) const
{
    const TkvCampo *LpCampo = DataSet() ? DataSet()->FindField(QLatin1String(psNome)) : nullptr;
    return LpCampo ? LpCampo->AsString() : QString();
}

bool TkvNucleoEndereco::Suprimido() const
{
    return FpFonte->Tag() == CiSuprimido;
}

// This is a flag, not a counter: the first Suprime(false) ends it for outer callers too, so nested
// use would let redraws through early.
void TkvNucleoEndereco::Suprime(bool pbSim)
{
    FpFonte->SetTag(pbSim ? CiSuprimido : 0);
}

bool TkvNucleoEndereco::Seleciona(TkvComboBoxLookup *poCombo, const QString &psColuna, const QString &psValor)
{
    const QVariant LvChave = poCombo->BuscaChave(psColuna, psValor);
    if (LvChave.isNull() || !LvChave.isValid())
        return false;
    poCombo->SetEditValue(LvChave);
    return true;
}

void TkvNucleoEndereco::RecarregaCidades()
{
    const QVariant LvEstado = C.edUF->EditValue();
    C.edCidade->DataSetPesquisa()->SetVariable(QStringLiteral("CodEstado"),
                                                LvEstado.isNull() ? QVariant() : QVariant(LvEstado.toLongLong()));
    C.edCidade->Reload();
}

void TkvNucleoEndereco::SelecionaCidade(const QString &psTexto, const QStringList &paColunas)
{
    for (const QString &LsColuna : paColunas)
        if (Seleciona(C.edCidade, LsColuna, psTexto))
            return;
}

// BuscaCEP goes first because a successful lookup already redraws and clears the pending mark,
// which spares a second drawing here.
bool TkvNucleoEndereco::eventFilter(QObject *poObjeto, QEvent *poEvento)
{
    if (poEvento->type() == QEvent::FocusOut) {
        if (poObjeto == C.edCEP)
            BuscaCEP();
        if (FbPendente)
            AtualizaMapa();
    }
    return QObject::eventFilter(poObjeto, poEvento);
}

void TkvNucleoEndereco::Prepara()
{
    // Reconnects only when the dataset has changed, and drops the old connection first, so one row
    // change isn't reported twice or by a dataset no longer edited.
    if (FpObservado != DataSet()) {
        disconnect(FConexao);
        FpObservado = DataSet();
        if (FpObservado)
            FConexao = connect(FpObservado, &TkvOracleDataSet::LinhaMudou, this, &TkvNucleoEndereco::DadosMudaram);
    }
    if (!DataSet())
        return;
    // One drawing after preparing, not one for each field it touches.
    Suprime(true);
    // The lists read through the session of the edited row.
    if (TkvOracleSession *LpSessao = DataSet()->Session())
        for (TkvComboBoxLookup *LpCombo : {C.edLogradouroTipo, C.edUF, C.edCidade})
            if (!LpCombo->SessaoORCL())
                LpCombo->SetSessaoORCL(LpSessao);
    // The code wins over the text: END_TIPO is searched by description only while the code column
    // is blank. State and city follow the same rule.
    if (Campo("CODLOGRADOUROTIPO").isEmpty())
        Seleciona(C.edLogradouroTipo, QStringLiteral("DESCRICAO"), Campo("END_TIPO"));
    else
        Seleciona(C.edLogradouroTipo, QStringLiteral("CODIGO"), Campo("CODLOGRADOUROTIPO"));
    if (Campo("V_CODESTADO").isEmpty())
        Seleciona(C.edUF, QStringLiteral("SIGLA"), Campo("END_ESTADO"));
    else
        Seleciona(C.edUF, QStringLiteral("CODIGO"), Campo("V_CODESTADO"));
    if (FeModo == kvmeDialogo)
        RecarregaCidades();
    else
        C.edCidade->DataSetPesquisa()->SetVariable(QStringLiteral("CodEstado"),
                                                    C.edUF->EditValue().isNull() ? QVariant()
                                                                                 : QVariant(C.edUF->EditValue().toLongLong()));
    if (Campo("V_CODESTADOCIDADE").isEmpty())
        SelecionaCidade(Campo("END_CIDADE"),
                        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAONORMAL"), QStringLiteral("DESCRICAOCEP")});
    else
        Seleciona(C.edCidade, QStringLiteral("CODIGO"), Campo("V_CODESTADOCIDADE"));
    // Snapshot of the row as it was loaded, so the next row signal counts as an edit only if one
    // of these values differs.
    FaObservados = ValoresObservados();
    C.pCidade->setEnabled(!Campo("END_ESTADO").isEmpty());
    Suprime(false);
}

QStringList TkvNucleoEndereco::ValoresObservados() const
{
    QStringList LaValores{Campo("END_CEP"), Campo("END_LOGRADOURO"), Campo("END_NUMERO"), Campo("END_CIDADE")};
    if (FeModo == kvmeCadastro)
        LaValores << Campo("END_COMPLEMENTO");
    return LaValores;
}

void TkvNucleoEndereco::DadosMudaram()
{
    C.pCidade->setEnabled(!Campo("END_ESTADO").isEmpty());
    const QStringList LaValores = ValoresObservados();
    if (LaValores == FaObservados)
        return;
    // The snapshot moves on even while suppressed; otherwise values written by this code would
    // look like a fresh change at the next signal.
    FaObservados = LaValores;
    if (Suprimido())
        return;
    // A text being typed counts when its field is left, as a whole value.
    const QWidget *LpFoco = QApplication::focusWidget();
    if (LpFoco == C.edCEP || LpFoco == C.edLogradouro || LpFoco == C.edNumero || LpFoco == C.edComplemento)
        FbPendente = true;
    else
        AtualizaMapa();
}

// Fills the row from the first address found for the postcode. An exception leaves at the failing
// step: an unknown street type stops before any address text is written, an unknown state after
// street, complement and district.
void TkvNucleoEndereco::BuscaCEP()
{
    QString LsCEP = C.edCEP->text();
    if (!LsCEP.contains(QRegularExpression(QStringLiteral("\\d"))))
        LsCEP.clear();    // the mask's hyphen alone
    // Leaving the control without a new postcode ends here, so the user's corrections to the
    // address aren't overwritten by a repeated lookup.
    if ((Fechando && Fechando()) || LsCEP.isEmpty() || LsCEP == FsCEPInicial || !DataSet())
        return;
    Suprime(true);
    try {
        const QList<TkvEnderecoCEP> LaEnderecos = FpCEP->BuscarPorCEP(LsCEP);
        if (!LaEnderecos.isEmpty()) {
            const TkvEnderecoCEP &E = LaEnderecos.first();
            TkvOracleDataSet *D = DataSet();
            if (D->State() == dsBrowse)
                D->Edit();
            if (!E.sTipo.isEmpty() && !Seleciona(C.edLogradouroTipo, QStringLiteral("DESCRICAO"), E.sTipo.toUpper()))
                throw std::runtime_error("tipo de logradouro desconhecido");
            D->FieldByName(QStringLiteral("END_LOGRADOURO")).SetValue(E.sLogradouro.toUpper());
            D->FieldByName(QStringLiteral("END_COMPLEMENTO")).SetValue(E.sComplemento.toUpper());
            D->FieldByName(QStringLiteral("END_BAIRRO")).SetValue(E.sBairro.toUpper());
            if (!Seleciona(C.edUF, QStringLiteral("SIGLA"), E.sUF.toUpper()))
                throw std::runtime_error("estado desconhecido");
            D->FieldByName(QStringLiteral("V_CODESTADO")).SetValue(C.edUF->EditValue());
            D->FieldByName(QStringLiteral("END_ESTADO")).SetValue(E.sUF.toUpper());
            RecarregaCidades();
            D->FieldByName(QStringLiteral("END_CIDADE")).SetValue(E.sCidade.toLower());
            RecarregaCidades();
            // The field was just written in lower case, so the lower-case column is tried first:
            // CAMPINAS from the service is looked for as campinas.
            SelecionaCidade(Campo("END_CIDADE"), {QStringLiteral("CIDADELC"), QStringLiteral("DESCRICAONORMAL"),
                                                  QStringLiteral("DESCRICAO")});
            FpFonte->Carrega();
        }
        // The stored coordinates belong to the address before the lookup, so the map must search
        // again.
        FbForcaBusca = true;
        FsCEPInicial = Campo("END_CEP");
        FaObservados = ValoresObservados();
        PreencheCamposCompostos();
        Suprime(false);
        AtualizaMapa();
    } catch (const std::exception &) {
        // The lookup stays silent: the fields keep what was written.
        FpFonte->Carrega();
    }
    Suprime(false);
}

void TkvNucleoEndereco::AtualizaMapa()
{
    if (Suprimido())
        return;
    FbPendente = false;
    Suprime(true);
    if (DataSet() && DataSet()->Active()) {
        // The two display columns read below are built here, so this must come first; the editor
        // has to assign the function beforehand, as calling an empty std::function throws.
        PreencheCamposCompostos();
        const QString LsEndereco1 = Campo("V_ENDERECO1");
        // In the dialog "RUA A, 100" has 10 characters and stays hidden, "RUA A, 1000" has 11 and
        // shows the map; the other mode needs just one character.
        const bool LbMostra = FeModo == kvmeDialogo ? LsEndereco1.size() > 10 : !LsEndereco1.isEmpty();
        C.pItemMapa->setVisible(LbMostra);
        const QString LsCompleto = Campo("V_ENDERECOCOMPLETO");
        // The first address drawn may use the stored coordinates. After that a different address
        // makes them stale, so it forces a search.
        if (!FUltimoEndereco.isEmpty() && FUltimoEndereco != LsCompleto)
            FbForcaBusca = true;
        if (LbMostra && FUltimoEndereco != LsCompleto) {
            QWidget *LpJanela = C.pMapa->window();
            if (const QScreen *LpTela = LpJanela->screen()) {
                const QRect LArea = LpTela->availableGeometry();
                // A window reaching below the usable screen is moved up to the middle: with 1040
                // pixels of height and a frame of 700, y becomes 170.
                if (LpJanela->frameGeometry().bottom() > LArea.bottom())
                    LpJanela->move(LpJanela->x(), (LArea.height() - LpJanela->frameGeometry().height()) / 2);
            }
            LimpaPinos();
            FUltimoEndereco = LsCompleto;
            const bool LbTemLatitude = DataSet()->FindField(QStringLiteral("LATITUDE")) != nullptr;
            if (!FbForcaBusca && LbTemLatitude && !Campo("LATITUDE").isEmpty())
                AdicionaPino(LsCompleto, DataSet()->FieldByName(QStringLiteral("LATITUDE")).AsFloat(),
                             DataSet()->FieldByName(QStringLiteral("LONGITUDE")).AsFloat());
            else {
                const QString LsConsulta = Campo("END_LOGRADOURO") + QLatin1Char(' ') + Campo("END_NUMERO")
                                           + QLatin1Char(' ') + Campo("END_CIDADE") + QLatin1Char(' ')
                                           + Campo("END_ESTADO") + QLatin1Char(' ') + Campo("END_CEP");
                // A blank address (a new one) has nothing to look for.
                if (!LsConsulta.trimmed().isEmpty())
                    FiBuscaAtual = FpGeo->Busca(LsConsulta);
            }
        }
    }
    Suprime(false);
}

// FiBuscaAtual gets its number when Busca returns, so the answer must arrive after that to be
// recognised. A failure or an empty answer leaves FbForcaBusca as it was; only a found place
// clears it.
void TkvNucleoEndereco::Respondeu(int piBusca, const TkvRespostaGeo &pResposta)
{
    // An answer to a search that a later one replaced would write stale coordinates.
    if (piBusca != FiBuscaAtual)
        return;
    if (!pResposta.bSucesso) {
        TFkvMensagem::Aviso(QStringLiteral("Localização do endereço"), QStringLiteral("O endereço não foi localizado"),
                            pResposta.sErro);
        return;
    }
    if (pResposta.aLocais.isEmpty())
        return;
    for (const TkvLocalGeo &LLocal : pResposta.aLocais)
        AdicionaPino(LLocal.sTexto, LLocal.dLatitude, LLocal.dLongitude);
    // The best-ranked place is the address's.
    const TkvLocalGeo &LMelhor = pResposta.aLocais.first();
    // The dialog keeps a match outside the box out of the row; the other mode accepts a place
    // anywhere.
    if (FeModo == kvmeCadastro || kvDentroDoBrasil(LMelhor.dLatitude, LMelhor.dLongitude))
        EscreveCoordenadas(LMelhor.dLatitude, LMelhor.dLongitude);
    FbForcaBusca = false;
}

// A browsing row is put in edit so the coordinates can be stored, but an empty dataset is left
// alone, as is one without LATITUDE.
void TkvNucleoEndereco::EscreveCoordenadas(double pdLatitude, double pdLongitude)
{
    TkvOracleDataSet *D = DataSet();
    if (!D || !D->Active() || !D->FindField(QStringLiteral("LATITUDE")))
        return;
    Suprime(true);
    if (D->State() == dsBrowse && !D->IsEmpty())
        D->Edit();
    if (D->State() == dsEdit || D->State() == dsInsert) {
        D->FieldByName(QStringLiteral("LATITUDE")).SetValue(pdLatitude);
        D->FieldByName(QStringLiteral("LONGITUDE")).SetValue(pdLongitude);
    }
    Suprime(false);
}

void TkvNucleoEndereco::AdicionaPino(const QString &psTexto, double pdLatitude, double pdLongitude)
{
    if (FeModo == kvmeDialogo && !kvDentroDoBrasil(pdLatitude, pdLongitude))
        return;
    // The number the map returns is what LimpaPinos needs to remove this pin later.
    FSearchPins.append(C.pMapa->AdicionaPino(pdLatitude, pdLongitude, psTexto));
    C.pMapa->Centraliza(pdLatitude, pdLongitude);
}

void TkvNucleoEndereco::LimpaPinos()
{
    while (!FSearchPins.isEmpty())
        C.pMapa->RemovePino(FSearchPins.takeLast());
}
