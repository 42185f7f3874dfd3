#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

// One read-only event of the week view.
struct TkvEventoAgenda {
    qint64 iID = 0;
    QString sTitulo;
    QString sLocal;
    QDateTime dInicio;
    QDateTime dFim;
};

// The days' header of a week, above its columns (it does not scroll with the hours).
class TkvCabecalhoSemana : public QWidget {
    Q_OBJECT
public:
    explicit TkvCabecalhoSemana(QWidget *poPai = nullptr);
    void Define(const QDate &pdDomingo, int piMargemDireita);
    QSize sizeHint() const override { return QSize(400, 36); }

protected:
    void paintEvent(QPaintEvent *pEvento) override;

private:
    QDate FdDomingo;
    int FiMargemDireita = 0;
};

// The painted day columns of a week (Sunday first), one row per interval of the day.
class TkvGradeSemana : public QWidget {
    Q_OBJECT
public:
    explicit TkvGradeSemana(QWidget *poPai = nullptr);

    void Define(const QDate &pdDomingo, int piIntervalo, int piFimExpediente, const QList<TkvEventoAgenda> &paEventos);
    // Where an event of the week is painted (empty when it is not in the week).
    QRect RetanguloEvento(qint64 piID) const;
    // The event under a point, or -1 (its ID otherwise).
    qint64 EventoEm(const QPoint &pPonto) const;
    // The top of an hour of the day.
    int Topo(const QTime &ptHora) const;
    QSize sizeHint() const override;

signals:
    void EventoDuploClique(qint64 piID);

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void mouseDoubleClickEvent(QMouseEvent *pEvento) override;
    // An event's whole caption and location, which its box may cut.
    bool event(QEvent *pEvento) override;

private:
    int LarguraDia() const;
    double AlturaMinuto() const { return double(FiAlturaLinha) / FiIntervalo; }

    QDate FdDomingo;
    int FiIntervalo = 60;
    int FiFimExpediente = 18;
    int FiInicioExpediente = 8;
    QList<TkvEventoAgenda> FaEventos;
public:
    static constexpr int FiAlturaLinha = 46;
    static constexpr int FiMargem = 52;
};

// The week view of a calendar: the week's title with the previous, current and next week, and
// the day columns below it, scrolled to the working day. Events are read only: a double click
// only tells which one.
class TkvAgendaSemana : public QWidget {
    Q_OBJECT
public:
    explicit TkvAgendaSemana(QWidget *poPai = nullptr);

    TkvGradeSemana *Grade() const { return FpGrade; }
    // The Sunday that starts the week of pdData.
    static QDate Domingo(const QDate &pdData);
    QDate Semana() const { return FdDomingo; }
    void MostraSemana(const QDate &pdData);
    // The minutes of a row of the day: 15, 30 or 60.
    int Intervalo() const { return FiIntervalo; }
    void SetIntervalo(int piMinutos);
    // The hour the working day ends; later hours are shaded.
    void SetFimExpediente(int piHora);
    void DefineEventos(const QList<TkvEventoAgenda> &paEventos);
    const QList<TkvEventoAgenda> &Eventos() const { return FaEventos; }

signals:
    void EventoDuploClique(qint64 piID);

private:
    void Redesenha();

    TkvGradeSemana *FpGrade;
    TkvCabecalhoSemana *FpCabecalho;
    QScrollArea *FpRolagem;
    QLabel *FpTitulo;
    QDate FdDomingo;
    int FiIntervalo = 60;
    int FiFimExpediente = 18;
    QList<TkvEventoAgenda> FaEventos;
};
