#pragma once

#include <QList>
#include <QWidget>

class TkvGridDBTableView;

enum class TkvTipoResumo { Soma, Contagem, Media, Minimo, Maximo };

// A summary of one column in the grid's footer. sFormato holds "%1" for the value; empty
// shows the value alone.
struct TkvResumoGrade {
    QString sCampo;
    TkvTipoResumo eTipo = TkvTipoResumo::Soma;
    QString sFormato;
};

// The footer row of a grid: each summary painted under its column, over all the dataset's
// rows. Computed when first painted or asked after a change, not on every change, so a
// 100,000-row refresh pays only when somebody looks.
class TkvRodapeGrade : public QWidget {
    Q_OBJECT
public:
    explicit TkvRodapeGrade(TkvGridDBTableView *poGrade);

    // Replaces the summaries; the footer shows only when there is one (and it was placed).
    void DefineResumos(const QList<TkvResumoGrade> &paResumos);
    const QList<TkvResumoGrade> &Resumos() const { return FaResumos; }
    // The text shown for a field's summary; empty when it has none.
    QString Texto(const QString &psCampo) const;
    // Where that text is painted, in footer coordinates; empty when its column is hidden.
    QRect RetanguloCampo(const QString &psCampo) const;
    // The view calls this when it binds a new model.
    void ConectaModelo();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *pEvento) override;

private:
    void Invalida();
    void Calcula() const;
    QString Calcula(const TkvResumoGrade &pResumo, int piColuna) const;

    TkvGridDBTableView *FpGrade;
    QList<TkvResumoGrade> FaResumos;
    mutable QStringList FaTextos;    // by summary, valid while !FbSujo
    mutable bool FbSujo = true;
};
