#pragma once

#include "kvCalendarioGantt.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QVariant>

// One bar of the chart: what it is, two lines of text, when, and its task state (0 not
// started, 1 in progress, 3 waiting).
struct TkvEventoGantt {
    QVariant vID;
    QString sTitulo;
    QString sMensagem;
    QString sLocal;
    QDateTime dInicio;
    QDateTime dFim;
    int iEstado = 0;
};

// A Gantt chart over working days and hours: a tree browser on the left (the events under
// their day, each day with an expand button) and, on the right, the days as columns with a
// bar per event carrying its title and message.
class TkvGantt : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TkvGantt(QWidget *pPai = nullptr);

    void SetCalendario(const TkvCalendarioGantt &pCalendario);
    const TkvCalendarioGantt &Calendario() const { return FCalendario; }
    void SetEventos(const QList<TkvEventoGantt> &paEventos);
    const QList<TkvEventoGantt> &Eventos() const { return FaEventos; }
    void SetLarguraArvore(int piLargura) { FiLarguraArvore = piLargura; viewport()->update(); }
    // The days shown, the first working day on or before the earliest event first.
    QList<QDate> Dias() const { return FaDias; }
    // The bar of event piEvento in viewport coordinates (empty when hidden by a closed day).
    QRect RetanguloBarra(int piEvento) const;
    void Expande(const QDate &pdDia, bool pbAberto);
    bool Expandido(const QDate &pdDia) const { return !FaFechados.contains(pdDia); }

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void mousePressEvent(QMouseEvent *pEvento) override;
    void resizeEvent(QResizeEvent *pEvento) override;
    void scrollContentsBy(int piDx, int piDy) override;

private:
    struct TLinha {
        QDate dDia;
        int iEvento = -1;    // -1: the day's row
    };
    void Refaz();
    void AjustaBarras();
    int AlturaLinha() const;
    int AlturaCabecalho() const;

    TkvCalendarioGantt FCalendario;
    QList<TkvEventoGantt> FaEventos;
    QList<QDate> FaDias;
    QList<TLinha> FaLinhas;
    QSet<QDate> FaFechados;
    int FiLarguraArvore = 400;
};
