/*
 * Puts a week calendar where the base form shows its list and keeps it in step with the module's
 * dataset. The constructor places the widgets and connects the dataset's open, change and close
 * signals to MontaEventos. That method reads every row again and hands the calendar a complete new
 * list, so no event is changed one by one. A double click sends the event's ID to the module,
 * which opens the prospect.
 */
#include "agendaVisita_Pesquisa.h"

#include "agendaVisita.h"

#include "KOVADBGrid.h"
#include "kvAgendaSemana.h"
#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

TFGXR_AgendaVisita::TFGXR_AgendaVisita(QObject *poDono)
    : T_FormPesquisa(poDono), Agenda(new TkvAgendaSemana), cbIntervalo(new QComboBox)
{
    setObjectName(QStringLiteral("FGXR_AgendaVisita"));
    setWindowTitle(QStringLiteral("Agenda de Contatos"));
    SetGravaLayout(false);
    SetFiltroVisivel(false);
    // ActionConsultar is left out of this list on purpose of use: it still opens the prospect of
    // the focused row.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar}) {
        LpAcao->setEnabled(false);
        LpAcao->setVisible(false);
    }
    Agenda->setObjectName(QStringLiteral("Agenda"));
    Agenda->SetFimExpediente(18);
    cbIntervalo->setObjectName(QStringLiteral("cbIntervalo"));
    // Each entry carries its minutes as data, so the handler below reads a number and does not
    // depend on the text.
    cbIntervalo->addItem(QStringLiteral("15 minutos"), 15);
    cbIntervalo->addItem(QStringLiteral("30 minutos"), 30);
    cbIntervalo->addItem(QStringLiteral("1 hora"), 60);
    // Index 2 is "1 hour", the length the query gives each event. It is chosen before the signal
    // is connected, so this call does not reach the handler.
    cbIntervalo->setCurrentIndex(2);
    auto *LpOpcoes = new QGroupBox(QStringLiteral("Opções"));
    LpOpcoes->setObjectName(QStringLiteral("gbOpcoes"));
    auto *LpLinha = new QHBoxLayout(LpOpcoes);
    LpLinha->addWidget(new QLabel(QStringLiteral("Intervalo do Diário:")));
    LpLinha->addWidget(cbIntervalo);
    LpLinha->addStretch(1);
    // The list stays, hidden, for "Consultar" and the prints; the calendar takes its place.
    Grade()->setVisible(false);
    if (QWidget *LpPai = Grade()->parentWidget())
        if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpPai->layout())) {
            // Options go right after the hidden grid and the calendar after them. Only the
            // calendar is given a stretch here, so it takes the spare height and the options box
            // stays low.
            const int LiPosicao = LpCaixa->indexOf(Grade());
            LpCaixa->insertWidget(LiPosicao + 1, LpOpcoes);
            LpCaixa->insertWidget(LiPosicao + 2, Agenda, 1);
        }
    connect(cbIntervalo, &QComboBox::currentIndexChanged, this,
            [this] { Agenda->SetIntervalo(cbIntervalo->currentData().toInt()); });
    connect(Agenda, &TkvAgendaSemana::EventoDuploClique, this, [](qint64 piID) { TdmGXR_AgendaVisita::MostraProspeccao(piID); });
    // Without a module or dataset there is nothing to listen to, and the calendar is left without
    // events.
    if (oDados && oDados->DataSetEdit()) {
        TkvOracleDataSet *LpDados = oDados->DataSetEdit();
        connect(LpDados, &TkvOracleDataSet::Aberto, this, &TFGXR_AgendaVisita::MontaEventos);
        connect(LpDados, &TkvOracleDataSet::DadosMudaram, this, &TFGXR_AgendaVisita::MontaEventos);
        connect(LpDados, &TkvOracleDataSet::Fechado, this, &TFGXR_AgendaVisita::MontaEventos);
    }
    AjustaFerramentas();
}

void TFGXR_AgendaVisita::MontaEventos()
{
    // Stays empty when the dataset is missing or closed.
    QList<TkvEventoAgenda> LaEventos;
    TkvOracleDataSet *LpDados = oDados ? oDados->DataSetEdit() : nullptr;
    if (LpDados && LpDados->Active()) {
        // Column positions are looked up once, before the loop, and not again for each row.
        const int LiID = LpDados->FieldByName(QStringLiteral("ID")).Index();
        const int LiTitulo = LpDados->FieldByName(QStringLiteral("CAPTION")).Index();
        const int LiInicio = LpDados->FieldByName(QStringLiteral("DTSTART")).Index();
        const int LiFim = LpDados->FieldByName(QStringLiteral("DTFINISH")).Index();
        const int LiLocal = LpDados->FieldByName(QStringLiteral("V_ENDERECOCOMPLETO")).Index();
        // Cells are read by row number, with no call that moves the current row, on which
        // Consultar depends. ID and times are taken as values, the title and address as text. Line
        // breaks in the address are replaced: "Rua A", a break and "Centro" become "Rua A -
        // Centro".
        for (int i = 0; i < LpDados->RecordCount(); ++i)
            LaEventos << TkvEventoAgenda{LpDados->ValorCelula(i, LiID).toLongLong(), LpDados->TextoCelula(i, LiTitulo),
                                         LpDados->TextoCelula(i, LiLocal).replace(QLatin1Char('\n'), QStringLiteral(" - ")),
                                         LpDados->ValorCelula(i, LiInicio).toDateTime(),
                                         LpDados->ValorCelula(i, LiFim).toDateTime()};
    }
    // Called outside the check, so a closed dataset clears the calendar instead of leaving old
    // events in it.
    Agenda->DefineEventos(LaEventos);
}
