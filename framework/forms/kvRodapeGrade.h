#pragma once

#include <QFontMetrics>
#include <QList>
#include <QWidget>
#include <vector>

class TkvGridDBTableView;
class TkvOracleDataSet;

enum class TkvTipoResumo { Soma, Contagem, Media, Minimo, Maximo };

// A summary of one column in the grid's footer. sFormato holds "%1" for the value; empty
// shows the value alone.
struct TkvResumoGrade {
    QString sCampo;
    TkvTipoResumo eTipo = TkvTipoResumo::Soma;
    QString sFormato;
    // Display mask of a sum or an average (TkvModeloGrade::SetMascara); empty: pt-BR form.
    QString sMascara = {};

    QString Texto(const QString &psValor) const
    {
        return psValor.isEmpty() || sFormato.isEmpty() ? psValor : sFormato.arg(psValor);
    }
};

// Role of a group footer cell in the grid model: the summary's value without its format.
inline constexpr int CkvPapelValorResumo = Qt::UserRole + 2;

// Value of a summary of column piColuna over the dataset rows paLinhas, in pt-BR form (without
// the summary's format): integer sums without decimals, other sums and averages with two,
// minimum and maximum as the grid shows the cell.
QString kvValorResumo(const TkvResumoGrade &pResumo, const TkvOracleDataSet *poDataSet, int piColuna,
                      const std::vector<int> &paLinhas);

// What a summary cell piLargura wide shows: the whole text when it fits, else the value
// alone (elided at the left, so the last digits stay).
QString kvTextoResumoQueCabe(const QString &psTexto, const QString &psValor, const QFontMetrics &pMetricas, int piLargura);

// The footer row of a grid: each summary painted under its column, over the rows the grid
// shows (a grouped grid also shows each group's summaries in a footer row of the group).
// Computed when first painted or asked after a change, not on every change, so a 100,000-row
// refresh pays only when somebody looks.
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
    // Never squeezed below its one row by a crowded layout.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *pEvento) override;

private:
    void Invalida();
    void Calcula() const;

    TkvGridDBTableView *FpGrade;
    QList<TkvResumoGrade> FaResumos;
    mutable QStringList FaValores;    // by summary, valid while !FbSujo
    mutable bool FbSujo = true;
};
