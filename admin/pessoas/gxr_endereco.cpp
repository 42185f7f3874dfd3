/*
 * Keeps one person's addresses: a module that declares the query and adds rows, a list form, and
 * an edit form. PreencheParametros ties the two forms to the module. The display columns
 * V_ENDERECO to V_ENDERECOCOMPLETO are derived from the END_ parts, so Adicionar and the edit
 * form's GravaDados both recompute them before the row is stored. The edit form binds its controls
 * to columns through dsEdicao and hands the same controls to a TkvNucleoEndereco, which reaches
 * back into the form through two callbacks.
 */
#include "gxr_endereco.h"

#include "gxr_edicaoEnderecoNucleo.h"
#include "KOVALookupComboBox.h"
#include "kvConsultaCEP.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvMapa.h"
#include "kvOracleDataSet.h"
#include "kvPessoaTextos.h"
#include "kvRegistroClasses.h"

#include <QEvent>
#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_Endereco> GRegistro;

TdmGXR_Endereco::TdmGXR_Endereco(QObject *AOwner) : TdmGXR_SubEditorPessoa(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Endereco"));
    // The default address comes first, then the others by item. Rows read here carry
    // v_conscorrecao 1, while Adicionar puts 0 in the rows it builds. In the list of triples after
    // the table name, an entry either names a column of the query or has nullptr there and a
    // literal instead, as BOOLLOGAR does with 1.
    DeclaraLista(QStringLiteral(
                     "SELECT ROWID, codpessoa, item, codendereco, constpendereco, v_tpendereco, v_conspadrao, END_cep, "
                     "CODLOGRADOUROTIPO, END_tipo, END_logradouro, END_numero, END_complemento, END_bairro, "
                     "v_CodEstadoCidade, END_cidade, v_codestado, END_estado, v_endereco, v_endereco1, v_endereco2, "
                     "v_enderecocompleto, v_codibgecidade, v_codibgeestado, Latitude, Longitude, 1 AS v_conscorrecao "
                     "FROM vw_glb_pessoaendereco WHERE codpessoa = :codpessoa ORDER BY v_conspadrao DESC, item"),
                 "CADPESSOAENDERECO",
                 {{"NUMERO", "END_NUMERO", {}}, {"COMPLEMENTO", "END_COMPLEMENTO", {}},
                  {"V_LOGRADOUROTIPO", "END_TIPO", {}}, {"V_LOGRADOURO", "END_LOGRADOURO", {}},
                  {"V_BAIRRO", "END_BAIRRO", {}}, {"V_CIDADE", "END_CIDADE", {}}, {"V_UF", "END_ESTADO", {}},
                  {"V_CEPCOMPLETO", "END_CEP", {}}, {"V_CONSCORRECAO", nullptr, 0}, {"BOOLLOGAR", nullptr, 1}});
}

TdmGXR_Endereco *TdmGXR_Endereco::CriaEndereco(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
{
    return Cria<TdmGXR_Endereco>(poLocal, piCodPessoa, pbSomenteLeitura);
}

void TdmGXR_Endereco::PreencheParametros()
{
    // The base runs first, so the form classes and the name set below are the last ones written.
    TdmGXR_SubEditorPessoa::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Endereco>());
    SetClasseFormCadastro(ClasseForm<TFGXR_EnderecoCadastro>());
    FsNomeObjeto = QStringLiteral("Endereços");
}

void TdmGXR_Endereco::NovoRegistro()
{
    // The count is compared with 1 and not with 0: a count of 0 or 1 proposes the row as the
    // default, a count of 2 does not.
    QPesquisa->FieldByName(QStringLiteral("V_CONSPADRAO")).SetValue(QPesquisa->RecordCount() <= 1 ? 1 : 0);
    // The type code and its text are separate columns, so both are set here; changing one means
    // changing the other.
    QPesquisa->FieldByName(QStringLiteral("CONSTPENDERECO")).SetValue(21);
    QPesquisa->FieldByName(QStringLiteral("V_TPENDERECO")).SetValue(QStringLiteral("Comercial"));
}

// Fills a whole row without the edit form, in a fixed order: append, parts, derived columns, post,
// and last the clearing of the other defaults.
void TdmGXR_Endereco::Adicionar(const QString &psLogradouro, const QString &psNumero, const QString &psComplemento,
                                const QString &psBairro, const QString &psUF, const QString &psCidade,
                                const QString &psCEP)
{
    QPesquisa->Append();
    // V_ENDERECO gets the bare street here only for a moment, because PreencheCamposCompostos
    // replaces it with the composed text before the row is posted.
    const std::pair<const char *, QVariant> LaValores[] = {
        {"ITEM", 1}, {"CONSTPENDERECO", 21}, {"V_TPENDERECO", QStringLiteral("COMERCIAL")}, {"V_CONSPADRAO", 1},
        {"END_NUMERO", psNumero}, {"END_COMPLEMENTO", psComplemento}, {"END_LOGRADOURO", psLogradouro},
        {"END_BAIRRO", psBairro}, {"END_CIDADE", psCidade}, {"END_ESTADO", psUF}, {"END_CEP", psCEP},
        {"V_ENDERECO", psLogradouro}, {"V_CONSCORRECAO", 0}};
    for (const auto &[LsCampo, LvValor] : LaValores)
        QPesquisa->FieldByName(QLatin1String(LsCampo)).SetValue(LvValor);
    // Reads the END_ columns back from the row, so it has to follow the loop; it has to precede
    // Post so that the derived columns are stored with the rest.
    PreencheCamposCompostos();
    QPesquisa->Post();
    // The new address is the default: the others are not any more.
    PadraoUnico();
}

void TdmGXR_Endereco::PreencheCamposCompostos()
{
    // The current row of the module's own dataset is the target, and it must already be open for
    // editing because four fields are written.
    PreencheCamposCompostos(*QPesquisa);
}

// Static and given its dataset, so the edit form can use it on the row it is editing without
// knowing the module. The caller must make sure that the dataset is active and not just browsing,
// as the form's callback does.
void TdmGXR_Endereco::PreencheCamposCompostos(TkvOracleDataSet &poDados)
{
    auto LsCampo = [&poDados](const char *psNome) { return poDados.FieldByName(QLatin1String(psNome)).AsString(); };
    // The eight parts go by position and are all strings, so two swapped arguments would still
    // compile and give a wrong address.
    const kvPessoaTextos::TEnderecoComposto LEndereco = kvPessoaTextos::ComporEndereco(
        LsCampo("END_TIPO"), LsCampo("END_LOGRADOURO"), LsCampo("END_NUMERO"), LsCampo("END_COMPLEMENTO"),
        LsCampo("END_BAIRRO"), LsCampo("END_CIDADE"), LsCampo("END_ESTADO"), LsCampo("END_CEP"));
    // All four columns are written on each call, so none of them keeps text from the earlier
    // parts.
    poDados.FieldByName(QStringLiteral("V_ENDERECO")).SetValue(LEndereco.sEndereco);
    poDados.FieldByName(QStringLiteral("V_ENDERECO1")).SetValue(LEndereco.sEndereco1);
    poDados.FieldByName(QStringLiteral("V_ENDERECO2")).SetValue(LEndereco.sEndereco2);
    poDados.FieldByName(QStringLiteral("V_ENDERECOCOMPLETO")).SetValue(LEndereco.sEnderecoCompleto);
}

// Each column is given as field, heading and width. The type shown is the text column
// V_TPENDERECO, not the code, and the address is the composed V_ENDERECOCOMPLETO, which is why
// that column must be kept up to date.
TFGXR_Endereco::TFGXR_Endereco(QObject *poDono)
    : TFGXR_ListaPessoa(poDono,
                        {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("Principal"), 70},
                         {QStringLiteral("ITEM"), QStringLiteral("Item"), 40},
                         {QStringLiteral("V_TPENDERECO"), QStringLiteral("Tipo do endereço"), 120},
                         {QStringLiteral("V_ENDERECOCOMPLETO"), QStringLiteral("Endereço completo"), 380}},
                        {QStringLiteral("V_CONSPADRAO")}, QStringLiteral("V_ENDERECOCOMPLETO"))
{
    setObjectName(QStringLiteral("FGXR_Endereco"));
    // The filter sits on the grid itself, since eventFilter compares the event's object with
    // Grade().
    Grade()->installEventFilter(this);
    // A full address can be wider than its 380 pixel column and wrap to more lines, so rows need
    // heights of their own; uniform heights would give every row the same one.
    Grade()->setUniformRowHeights(false);
    Grade()->setWordWrap(true);
}

// The new-record action is queued and not triggered directly, so the focus change is finished
// before a form can open. A disabled ActionNovo stops the request, and the dataset pointers are
// tested because the grid can get the focus before there is data.
bool TFGXR_Endereco::eventFilter(QObject *poObjeto, QEvent *poEvento)
{
    // An empty list asks for the first address as soon as it gets the focus.
    if (poObjeto == Grade() && poEvento->type() == QEvent::FocusIn && Dados() && Dados()->DataSetEdit()
        && Dados()->DataSetEdit()->Active() && Dados()->DataSetEdit()->IsEmpty() && ActionNovo->isEnabled())
        QMetaObject::invokeMethod(ActionNovo, &QAction::trigger, Qt::QueuedConnection);
    // The focus event is passed on even when the action was queued, so the grid still handles it
    // as usual.
    return TFGXR_ListaPessoa::eventFilter(poObjeto, poEvento);
}

// Builds the controls, then the layout, then the bindings, and last the TkvNucleoEndereco, which
// receives pointers to the controls and so needs them all created.
TFGXR_EnderecoCadastro::TFGXR_EnderecoCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsTpEndereco(kvControlesPessoa::Constante("edConsTpEndereco", 3, kvControlesPessoa::SessaoDoDono(poDono)))
    , edPadrao(new TkvSimNaoComboBoxDB)
    , edCEP(new TkvTextEdit)
    , edLogradouroTipo(new TkvComboBoxLookup)
    , edLogradouro(new TkvTextEdit)
    , edNumero(new TkvTextEdit)
    , edComplemento(new TkvTextEdit)
    , edBairro(new TkvTextEdit)
    , edUF(new TkvComboBoxLookup)
    , edCidade(new TkvComboBoxLookup)
    , mapa(new TkvMapa)
{
    setObjectName(QStringLiteral("FGXR_EnderecoCadastro"));
    TkvOracleSession *LpSessao = kvControlesPessoa::SessaoDoDono(poDono);
    edPadrao->setObjectName(QStringLiteral("edPadrao"));
    edCEP->setObjectName(QStringLiteral("edCEP"));
    // The mask asks for eight digits and puts the hyphen in the text itself, so the control yields
    // 01310-100 and not 01310100. _preparaTela brings stored values to the same shape.
    edCEP->setInputMask(QStringLiteral("99999-999;_"));
    edCEP->setFixedWidth(100);
    edLogradouroTipo->setObjectName(QStringLiteral("edLogradouroTipo"));
    // The list names the base class explicitly because the four controls are of two different
    // classes and no common type could be deduced.
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{
             edConsTpEndereco, edLogradouroTipo, edUF, edCidade})
        LpLookup->SetSessaoORCL(LpSessao);
    const std::pair<TkvTextEdit *, const char *> LaTextos[] = {{edLogradouro, "edLogradouro"}, {edNumero, "edNumero"},
                                                              {edComplemento, "edComplemento"}, {edBairro, "edBairro"}};
    for (const auto &[LpEdit, LsNome] : LaTextos) {
        LpEdit->setObjectName(QLatin1String(LsNome));
        kvControlesPessoa::Maiusculas(LpEdit);
    }
    // A complement is optional; this is the one control of the form whose validator is told here
    // to accept an empty value.
    edComplemento->Validador().SetPodeVazio(true);
    edUF->setObjectName(QStringLiteral("edUF"));
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edLogradouro->setMinimumWidth(320);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo do endereço:"), edConsTpEndereco);
    AdicionaItem(LpItens, QStringLiteral("Principal:"), edPadrao);
    AdicionaItem(LpItens, QStringLiteral("CEP:"), edCEP);
    AdicionaItem(LpItens, QStringLiteral("Tipo do logradouro:"), edLogradouroTipo);
    AdicionaItem(LpItens, QStringLiteral("Logradouro:"), edLogradouro);
    AdicionaItem(LpItens, QStringLiteral("Número:"), edNumero);
    AdicionaItem(LpItens, QStringLiteral("Complemento:"), edComplemento);
    AdicionaItem(LpItens, QStringLiteral("Bairro:"), edBairro);
    AdicionaItem(LpItens, QStringLiteral("UF:"), edUF);
    AdicionaItem(LpItens, QStringLiteral("Cidade:"), edCidade);
    // With two columns given, the control is tied to the code and to its text, so the list can
    // show the text of the chosen type.
    dsEdicao->Liga(edConsTpEndereco, QStringLiteral("CONSTPENDERECO"), QStringLiteral("V_TPENDERECO"));
    dsEdicao->Liga(edPadrao, QStringLiteral("V_CONSPADRAO"));
    dsEdicao->Liga(edCEP, QStringLiteral("END_CEP"));
    dsEdicao->Liga(edLogradouroTipo, QStringLiteral("CODLOGRADOUROTIPO"), QStringLiteral("END_TIPO"));
    dsEdicao->Liga(edLogradouro, QStringLiteral("END_LOGRADOURO"));
    dsEdicao->Liga(edNumero, QStringLiteral("END_NUMERO"));
    dsEdicao->Liga(edComplemento, QStringLiteral("END_COMPLEMENTO"));
    dsEdicao->Liga(edBairro, QStringLiteral("END_BAIRRO"));
    // Only the state code is bound here; the abbreviation in END_ESTADO is kept in step by the
    // ValorMudou handler below.
    dsEdicao->Liga(edUF, QStringLiteral("V_CODESTADO"));
    dsEdicao->Liga(edCidade, QStringLiteral("V_CODESTADOCIDADE"), QStringLiteral("END_CIDADE"));
    mapa->setMinimumHeight(240);
    LayoutCadastro()->addWidget(mapa, 1);
    // The controls are matched by position. edCidade and mapa each fill two places on purpose of
    // the list's shape, so an entry cannot be dropped as a repetition without shifting the ones
    // after it.
    FpNucleo = new TkvNucleoEndereco(TkvNucleoEndereco::kvmeCadastro,
                                     {edCEP, edLogradouroTipo, edLogradouro, edNumero, edComplemento, edBairro, edUF,
                                      edCidade, edCidade, mapa, mapa},
                                     dsEdicao, this);
    // Does nothing unless the dataset is open and being edited, because composing writes fields.
    // GravaDados calls this same callback.
    FpNucleo->PreencheCamposCompostos = [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        if (LpDados && LpDados->Active() && LpDados->State() != dsBrowse)
            TdmGXR_Endereco::PreencheCamposCompostos(*LpDados);
    };
    // A modal result other than 0 means the form has already been answered.
    FpNucleo->Fechando = [this] { return ResultadoModal() != 0; };
    // The state goes to the package as its abbreviation.
    connect(edUF, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // A change of the combo while the dataset is only browsing must not write to the row.
        // END_ESTADO is also one of the parts of the composed address.
        if (dsEdicao->DataSet() && dsEdicao->DataSet()->State() != dsBrowse)
            dsEdicao->DataSet()->FieldByName(QStringLiteral("END_ESTADO")).SetValue(edUF->ConteudoString(QStringLiteral("SIGLA")));
    });
}

// Without an active dataset the work ends after the base and the TkvNucleoEndereco are prepared,
// and no CEP or map is set.
void TFGXR_EnderecoCadastro::_preparaTela()
{
    T_FormCadastro::_preparaTela();
    FpNucleo->Prepara();
    TkvOracleDataSet *LpDataSet = dsEdicao->DataSet();
    if (!LpDataSet || !LpDataSet->Active())
        return;
    const QString LsCEP = LpDataSet->FieldByName(QStringLiteral("END_CEP")).AsString();
    // A stored 01310100 becomes 01310-100. An empty CEP or one that has its hyphen comes back
    // unchanged from ComHifen, so the row is not touched for nothing; a row in browse state keeps
    // its value.
    if (LsCEP != kvConsultaCEP::ComHifen(LsCEP) && LpDataSet->State() != dsBrowse) {
        LpDataSet->FieldByName(QStringLiteral("END_CEP")).SetValue(kvConsultaCEP::ComHifen(LsCEP));
        // The field was changed directly in the dataset, so the bound controls have to be loaded
        // again.
        dsEdicao->Carrega();
    }
    // Read again from the field, so the starting CEP is the hyphenated one when it was rewritten
    // above.
    FpNucleo->SetCEPInicial(LpDataSet->FieldByName(QStringLiteral("END_CEP")).AsString());
    FpNucleo->AtualizaMapa();
}

void TFGXR_EnderecoCadastro::GravaDados()
{
    // The composed columns must be in the row before the base stores it; in the other order the
    // old address text would be saved with the new parts.
    FpNucleo->PreencheCamposCompostos();
    T_FormCadastro::GravaDados();
}
