/*
 * Adds the four ways of writing a row to the import wizard and carries out the chosen one.
 * Changing the option or one of its combos rebuilds the target fields that the sheet's columns are
 * mapped to. AntesProcessar turns that mapping into the column list, the types and the INSERT
 * text, so it must run before ProcessaLinha, which writes one row from them. FinalizaImportacao
 * commits what is left. FiPendentes and FiConfirmadas separate the rows written to a table since
 * the last commit from those already committed.
 */
#include "GXR_dbmImporta.h"

#include "dbmAcao.h"
#include "dbmImporta.h"
#include "kvEditorSQL.h"
#include "kvErroBanco.h"
#include "kvImportacao.h"
#include "kvOracleSession.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

TFGXR_dbmImporta *TFGXR_dbmImporta::Execute(TkvOracleSession *poSessao) { return new TFGXR_dbmImporta(poSessao); }

TFGXR_dbmImporta::TFGXR_dbmImporta(TkvOracleSession *poSessao) : T_FormImporta(nullptr)
{
    setObjectName(QStringLiteral("FGXR_dbmImporta"));
    setWindowTitle(QStringLiteral("Importação de dados"));
    SetSessao(poSessao);
    // Builds the controls without querying: the table and package combos stay empty until
    // DefineCampos reads the catalogue.
    MontaOpcoes();
}

void TFGXR_dbmImporta::MontaOpcoes()
{
    rgFormaGravacao = new QGroupBox(QStringLiteral("Forma de gravação"));
    rgFormaGravacao->setObjectName(QStringLiteral("rgFormaGravacao"));
    auto *LpGrade = new QGridLayout(rgFormaGravacao);
    FpFormas = new QButtonGroup(this);
    // Each text's position becomes its button id, which Forma() casts to TForma, so this order
    // must match the enum: the third text is id 2, fgScript.
    const QStringList LaTextos = {QStringLiteral("Gravação diretamente em uma tabela"),
                                  QStringLiteral("Utilizar um procedimento em um pacote PLSQL"),
                                  QStringLiteral("Script definido manualmente"), QStringLiteral("Criar nova tabela ")};
    for (int i = 0; i < LaTextos.size(); ++i) {
        auto *LpOpcao = new QRadioButton(LaTextos.at(i), rgFormaGravacao);
        LpOpcao->setObjectName(QStringLiteral("rbForma%1").arg(i));
        FpFormas->addButton(LpOpcao, i);
        // Fills the grid column by column: options 0 and 1 on the left, 2 and 3 on the right.
        LpGrade->addWidget(LpOpcao, i % 2, i / 2);
    }
    // Checked before idToggled is connected, so MostraOpcoes does not run while the combos it uses
    // do not exist yet.
    FpFormas->button(fgTabela)->setChecked(true);

    auto *LpEscolhas = new QWidget;
    auto *LpForm = new QFormLayout(LpEscolhas);
    LpForm->setContentsMargins(0, 0, 0, 0);
    edTabelas = new QComboBox;
    edTabelas->setObjectName(QStringLiteral("edTabelas"));
    edPeriodicidade = new QSpinBox;
    edPeriodicidade->setObjectName(QStringLiteral("edPeriodicidade"));
    // The minimum of 1 makes GravaNaTabela commit after each row; zero would have no meaning
    // there.
    edPeriodicidade->setRange(1, 1000000);
    edPeriodicidade->setValue(1000);
    edPacotes = new QComboBox;
    edPacotes->setObjectName(QStringLiteral("edPacotes"));
    edProcedimentos = new QComboBox;
    edProcedimentos->setObjectName(QStringLiteral("edProcedimentos"));
    edScriptAtualizacao = new TkvEditorSQL;
    edScriptAtualizacao->setObjectName(QStringLiteral("edScriptAtualizacao"));
    edScriptAtualizacao->setMinimumHeight(110);
    LpForm->addRow(QStringLiteral("Tabelas disponíveis:"), edTabelas);
    LpForm->addRow(QStringLiteral("Periocidade do commit:"), edPeriodicidade);
    LpForm->addRow(QStringLiteral("Pacotes disponíveis:"), edPacotes);
    LpForm->addRow(QStringLiteral("Procedimentos disponíveis:"), edProcedimentos);
    LpForm->addRow(QStringLiteral("Script de atualização"), edScriptAtualizacao);

    // Above the wizard's own controls, on its right side.
    auto *LpDivisor = findChild<QSplitter *>();
    if (LpDivisor && LpDivisor->count() > 1)
        if (auto *LpLayout = qobject_cast<QVBoxLayout *>(LpDivisor->widget(1)->layout())) {
            // Both widgets go in at index 0, so the second pushes the first down and the option
            // group ends up above its choices.
            LpLayout->insertWidget(0, LpEscolhas);
            LpLayout->insertWidget(0, rgFormaGravacao);
        }

    // One change of option raises this signal twice, for the button released and for the one
    // pressed. Testing pbMarcado rebuilds the fields once.
    connect(FpFormas, &QButtonGroup::idToggled, this, [this](int, bool pbMarcado) {
        if (pbMarcado)
            dbmProtege(this, [this] { MostraOpcoes(); });
    });
    connect(edTabelas, &QComboBox::currentTextChanged, this, [this] { dbmProtege(this, [this] { EscolheTabela(); }); });
    connect(edPacotes, &QComboBox::currentTextChanged, this, [this] { dbmProtege(this, [this] { EscolhePacote(); }); });
    connect(edProcedimentos, &QComboBox::currentTextChanged, this, [this] { dbmProtege(this, [this] { EscolheProcedimento(); }); });
}

QStringList TFGXR_dbmImporta::Objetos(const QString &psTipo)
{
    TkvVariaveis LVariaveis;
    LVariaveis.Declara(QStringLiteral("TIPO"));
    LVariaveis.Define(QStringLiteral("TIPO"), psTipo);
    const TkvPgResultado LObjetos = Sessao()->Executa(
        QStringLiteral("SELECT object_name as Objeto from user_objects WHERE object_type = :Tipo order by object_name"), LVariaveis);
    QStringList LaNomes;
    for (int i = 0; i < LObjetos.Linhas(); ++i)
        LaNomes << QString::fromUtf8(LObjetos.Valor(i, 0));
    return LaNomes;
}

void TFGXR_dbmImporta::DefineCampos()
{
    // Without the blockers, clearing and refilling would run the choice handlers halfway through.
    // MostraOpcoes at the end does the work once, for the active option.
    const QSignalBlocker LBloqueio1(edTabelas), LBloqueio2(edPacotes);
    edTabelas->clear();
    // The blank first entry stands for no choice: it gives no target fields, and AntesProcessar
    // refuses it.
    edTabelas->addItems(QStringList{QString()} + Objetos(QStringLiteral("TABLE")));
    edPacotes->clear();
    edPacotes->addItems(QStringList{QString()} + Objetos(QStringLiteral("PACKAGE")));
    MostraOpcoes();
}

// The group is exclusive and one button is checked when it is built, so checkedId() does not
// return -1 here.
TFGXR_dbmImporta::TForma TFGXR_dbmImporta::Forma() const { return TForma(FpFormas->checkedId()); }

// Goes through the button so that idToggled runs MostraOpcoes. Setting the option already in force
// raises no signal and leaves the mapping as it is.
void TFGXR_dbmImporta::SetForma(TForma peForma) { FpFormas->button(peForma)->setChecked(true); }

void TFGXR_dbmImporta::MostraOpcoes()
{
    const TForma LeForma = Forma();
    auto *LpForm = qobject_cast<QFormLayout *>(edTabelas->parentWidget()->layout());
    LpForm->setRowVisible(edTabelas, LeForma == fgTabela);
    // Both table options write through GravaNaTabela, the method that reads this interval, so the
    // row shows for the two of them.
    LpForm->setRowVisible(edPeriodicidade, LeForma == fgTabela || LeForma == fgNovaTabela);
    LpForm->setRowVisible(edPacotes, LeForma == fgProcedimento);
    LpForm->setRowVisible(edProcedimentos, LeForma == fgProcedimento);
    LpForm->setRowVisible(edScriptAtualizacao, LeForma == fgScript);
    // The target fields follow the option: a table's columns, a procedure's arguments, the
    // sheet's own columns; the script names its values itself.
    LimpaCampos();
    // Clears a procedure chosen earlier, so its name does not outlive a change of option;
    // EscolheProcedimento fills both names again when its option is active.
    FsNomePacote.clear();
    FsNomeFuncao.clear();
    if (LeForma == fgTabela)
        EscolheTabela();
    else if (LeForma == fgProcedimento)
        EscolheProcedimento();
    else if (LeForma == fgNovaTabela) {
        for (const QString &LsColuna : ColunasPlanilha())
            AdicionaCampo(LsColuna, QString(), QString(), QString(), LsColuna);
    }
}

void TFGXR_dbmImporta::EscolheTabela()
{
    if (Forma() != fgTabela)
        return;
    CamposDaTabela(edTabelas->currentText());
}

void TFGXR_dbmImporta::CamposDaTabela(const QString &psTabela)
{
    // Cleared before the test for an empty name, so going back to the blank entry also removes the
    // previous table's fields.
    LimpaCampos();
    if (psTabela.isEmpty())
        return;
    TkvVariaveis LVariaveis;
    LVariaveis.Declara(QStringLiteral("TABELA"));
    LVariaveis.Define(QStringLiteral("TABELA"), psTabela);
    // The LEFT JOIN keeps columns that have no comment, and column_id gives the fields the table's
    // own order.
    const TkvPgResultado LColunas = Sessao()->Executa(
        QStringLiteral("SELECT c.column_name, c.data_type, m.comments FROM user_tab_columns c"
                       " LEFT JOIN user_col_comments m ON m.table_name = c.table_name AND m.column_name = c.column_name"
                       " WHERE c.table_name = :TABELA AND c.column_name <> 'ROWID' ORDER BY c.column_id"),
        LVariaveis);
    for (int i = 0; i < LColunas.Linhas(); ++i)
        AdicionaCampo(QString::fromUtf8(LColunas.Valor(i, 0)), QString(), QString::fromUtf8(LColunas.Valor(i, 1)),
                      QString::fromUtf8(LColunas.Valor(i, 2)));
    RemapeiaColunas();
}

void TFGXR_dbmImporta::EscolhePacote()
{
    // Refilling the list must not run EscolheProcedimento for each change. The single call at the
    // end finds the blank entry or an empty list, so a new package drops the procedure chosen
    // before.
    const QSignalBlocker LBloqueio(edProcedimentos);
    edProcedimentos->clear();
    if (!edPacotes->currentText().isEmpty()) {
        TkvVariaveis LVariaveis;
        LVariaveis.Declara(QStringLiteral("PACOTE"));
        LVariaveis.Define(QStringLiteral("PACOTE"), edPacotes->currentText());
        const TkvPgResultado LProcedimentos = Sessao()->Executa(
            QStringLiteral("select Procedure_Name from USER_PROCEDURES where object_type = 'PACKAGE'"
                           " and object_name = :Pacote order by Procedure_Name"),
            LVariaveis);
        edProcedimentos->addItem(QString());
        for (int i = 0; i < LProcedimentos.Linhas(); ++i)
            edProcedimentos->addItem(QString::fromUtf8(LProcedimentos.Valor(i, 0)));
    }
    EscolheProcedimento();
}

void TFGXR_dbmImporta::EscolheProcedimento()
{
    // EscolhePacote calls this whatever the option is; the guard keeps it from wiping the fields
    // that belong to another option.
    if (Forma() != fgProcedimento)
        return;
    LimpaCampos();
    // Stored before the test for blanks, so AntesProcessar sees an unfinished choice as an empty
    // FsNomeFuncao and refuses the run.
    FsNomePacote = edPacotes->currentText();
    FsNomeFuncao = edProcedimentos->currentText();
    if (FsNomePacote.isEmpty() || FsNomeFuncao.isEmpty())
        return;
    CarregaArgumentos();
    RemapeiaColunas();
}

void TFGXR_dbmImporta::AntesProcessar()
{
    FsErroPreparo.clear();
    // The counters restart with each run, so Confirmadas() speaks of the latest run alone.
    FiPendentes = FiConfirmadas = 0;
    FaColunas.clear();
    FaTipos.clear();
    FsInsert.clear();
    try {
        switch (Forma()) {
        case fgNovaTabela: {
            QStringList LaNomes;
            Sessao()->Executa(dbmImporta::ComandoTabelaProvisoria(ColunasPlanilha(), LaNomes), TkvVariaveis());
            // Commits the new table by itself, so undoing rows later does not take the table away
            // with them.
            Sessao()->Commit();
            // LaNomes is filled by ComandoTabelaProvisoria. FaTipos stays empty for this option,
            // and GravaNaTabela allows for that.
            FaColunas = LaNomes;
            FsInsert = dbmImporta::ComandoInsert(QStringLiteral("PROV_TAB1"), FaColunas);
            break;
        }
        case fgTabela: {
            const QString LsTabela = edTabelas->currentText();
            if (LsTabela.isEmpty() || !Sessao()->TabelaOuView(LsTabela))
                throw std::runtime_error("Escolha a tabela que recebe os dados.");
            // The columns that take a sheet column or a fixed value; the others keep their defaults.
            for (const kvImportacao::TCampo &LCampo : Campos())
                if (!LCampo.sPlanilha.trimmed().isEmpty()) {
                    // Name and type are added together so that one index serves both lists. With
                    // fields A and C mapped and B blank, FaColunas holds A and C, which
                    // GravaNaTabela binds as P1 and P2.
                    FaColunas << LCampo.sCampo;
                    FaTipos << LCampo.sTipo;
                }
            if (FaColunas.isEmpty())
                throw std::runtime_error("Relacione ao menos uma coluna da planilha a um campo da tabela.");
            FsInsert = dbmImporta::ComandoInsert(LsTabela, FaColunas);
            break;
        }
        case fgProcedimento:
            // The procedure and script options need no INSERT; preparing them only checks that
            // there is something to run.
            if (FsNomeFuncao.isEmpty())
                throw std::runtime_error("Escolha o pacote e o procedimento que recebem os dados.");
            break;
        case fgScript:
            if (edScriptAtualizacao->toPlainText().trimmed().isEmpty())
                throw std::runtime_error("Escreva o script de atualização.");
            break;
        }
    } catch (const std::exception &E) {
        // The run stops at its first row with this message.
        FsErroPreparo = QString::fromUtf8(E.what());
    }
}

void TFGXR_dbmImporta::ProcessaLinha()
{
    try {
        // Thrown inside the try so that a preparation error gets the same wording as a row error,
        // with a committed count of 0.
        if (!FsErroPreparo.isEmpty())
            throw std::runtime_error(FsErroPreparo.toStdString());
        switch (Forma()) {
        case fgTabela:
        case fgNovaTabela:
            GravaNaTabela();
            break;
        case fgProcedimento:
            T_FormImporta::ProcessaLinha();
            break;
        case fgScript:
            GravaPeloScript();
            break;
        }
    } catch (const std::exception &E) {
        // Counts full batches only. With an interval of 1000 and an error on row 2345, the message
        // says 2000: the 344 rows written since the last commit are left out.
        FsErro = QString::fromUtf8(E.what())
                 + QStringLiteral("<br>Linhas já gravadas definitivamente (commit) antes deste erro: %1.").arg(FiConfirmadas);
        // Rethrows the original exception, type included, so the caller still learns that the row
        // failed.
        throw;
    }
}

void TFGXR_dbmImporta::GravaNaTabela()
{
    TkvVariaveis LVariaveis;
    for (int i = 0; i < FaColunas.size(); ++i) {
        const QString LsVariavel = QStringLiteral("P%1").arg(i + 1);
        LVariaveis.Declara(LsVariavel);
        // The new table takes every sheet column as text, in order.
        const QVariant LvValor = Forma() == fgNovaTabela ? Celula(i) : ValorCampo(FaColunas.at(i));
        // FaTipos.value(i) gives an empty type when the list has no entry i, which is the case for
        // a new table; at(i) would be out of range there.
        LVariaveis.Define(LsVariavel, kvImportacao::ValorParaTipo(LvValor, FaTipos.value(i)));
    }
    Sessao()->Executa(FsInsert, LVariaveis);
    // Every N rows the work so far is kept for good.
    if (++FiPendentes >= edPeriodicidade->value()) {
        // The interval is read from the control at each row, and >= still commits if it was
        // lowered below the pending count. The counters move after Commit(), so rows whose commit
        // throws are not reported as kept.
        Sessao()->Commit();
        FiConfirmadas += FiPendentes;
        FiPendentes = 0;
    }
}

void TFGXR_dbmImporta::GravaPeloScript()
{
    QStringList LaNomes;
    // BlocoScript returns the block to run and fills LaNomes with the names whose values must be
    // set first.
    const QString LsBloco = dbmImporta::BlocoScript(edScriptAtualizacao->toPlainText(), LaNomes);
    for (const QString &LsNome : LaNomes) {
        // Finds the sheet column by name, ignoring case. The search stops at the first match, so
        // of two equal headings the leftmost is used.
        int LiAchada = -1;
        for (int i = 0; i < ColunasPlanilha().size() && LiAchada < 0; ++i)
            if (ColunasPlanilha().at(i).compare(LsNome, Qt::CaseInsensitive) == 0)
                LiAchada = i;
        // An unknown name fails the row before the block runs, instead of letting it work with a
        // value left by another row.
        if (LiAchada < 0)
            throw EkvErroDataSet(QStringLiteral("Campo '%1' não encontrado na planilha.").arg(LsNome));
        TkvVariaveis LVariaveis;
        LVariaveis.Declara(QStringLiteral("NOME"));
        LVariaveis.Define(QStringLiteral("NOME"), dbmImporta::Parametro(LsNome));
        LVariaveis.Declara(QStringLiteral("VALOR"));
        // Settings hold text, so the cell is converted to a string, and coalesce in the statement
        // turns a null into an empty one.
        LVariaveis.Define(QStringLiteral("VALOR"), kvImportacao::ValorParaTipo(Celula(LiAchada), QString()).toString());
        // Set for the session, not the transaction: a read may run before the row's transaction
        // opens. Every row sets each name its block reads before running it.
        Sessao()->Executa(QStringLiteral("SELECT set_config(:NOME, coalesce(:VALOR, ''), false)"), LVariaveis,
                          TkvNaturezaInstrucao::Leitura);
    }
    // Nothing is bound here: the block picks up its values from the settings made above.
    Sessao()->Executa(LsBloco, TkvVariaveis());
}

void TFGXR_dbmImporta::FinalizaImportacao()
{
    // Commits the rows after the last full batch: with an interval of 1000 and 2500 table rows,
    // the final 500. They move to FiConfirmadas before the message shows the total.
    Sessao()->Commit();
    FiConfirmadas += FiPendentes;
    FiPendentes = 0;
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Dados importados com sucesso."),
                           QStringLiteral("Linhas gravadas: %1.").arg(FiConfirmadas));
}
