#include "player/Printout.h"

#include "desktop/Dialogs.h"
#include "desktop/Pictures.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTextLayout>
#include <QToolButton>
#include <cups/cups.h>

namespace player {
namespace {

constexpr int FontPoints = 10;
constexpr int TopLine = 2;
constexpr int LinesBetweenBlocks = 2;

const QString PrintFailed = u"Не удалось напечатать задания"_s;

struct TPrintedLine
{
    QString Text;
    int Indent = 0;
};

// Sets question after question on the pages. Every vertical position is a whole number of lines.
class TPages
{
public:
    TPages(QPrinter& printer, const QFont& textFont) : Printer(printer)
    {
        if (!Painter.begin(&printer))
            throw TError(PrintFailed);
        QFont font = Painter.font();
        font.setFamilies(textFont.families());
        font.setStyleHint(textFont.styleHint());
        font.setPointSize(FontPoints);
        Painter.setFont(font);
        LineHeight = std::max(Painter.fontMetrics().height(), 1);
        EndLine = std::max(printer.height() / LineHeight, TopLine + 1);
    }

    // `answers` is empty for a question without a list.
    void Add(int number, const QString& text, const QImage& picture, const QStringList& answers)
    {
        const int column = picture.isNull() ? 0 : std::min(Printer.width(), Printer.height()) / 4;
        const QSize pictureSize =
            picture.isNull() ? QSize(0, 0)
                             : picture.size().scaled(column, (EndLine - TopLine) * LineHeight, Qt::KeepAspectRatio);
        const int left = LineHeight + (picture.isNull() ? 0 : column + LineHeight);
        const QList<TPrintedLine> textLines = Wrapped(SplitLines(text), left, 0);
        // The lines that continue an answer stand in, so that one can tell where each answer begins.
        const QList<TPrintedLine> answerLines = Wrapped(answers, left, 2 * LineHeight);

        const int pictureHeight = (pictureSize.height() + LineHeight - 1) / LineHeight;
        const qsizetype textHeight = textLines.size() + 3 + answerLines.size();
        if (Line > TopLine && Line + std::max<qsizetype>(textHeight, pictureHeight) > EndLine)
            NewPage();
        Painter.drawImage(QRect({LineHeight, Line * LineHeight + 1}, pictureSize), picture);
        PictureEnd = Line + pictureHeight;

        Write(left, {{u"ЗАДАНИЕ %1 :"_s.arg(number)}}, QFont::Bold);
        Write(left, textLines);
        ++Line;
        if (answers.isEmpty())
            ++Line;
        else
            Write(left, {{u"ОТВЕТЫ:"_s}}, QFont::Bold);
        Write(left, answerLines);
        Line = std::max(Line, PictureEnd) + LinesBetweenBlocks;
    }

    void Finish()
    {
        if (!Painter.end() || Printer.printerState() == QPrinter::Error)
            throw TError(PrintFailed);
        // Qt hands the job to the print system as its last step, and does not look at the answer.
        if (Printer.outputFormat() == QPrinter::NativeFormat && cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE)
            throw TError(PrintFailed + u'\r' + QString::fromUtf8(cupsLastErrorString()));
    }

private:
    // The lines after the first of a paragraph are indented by `hanging`.
    QList<TPrintedLine> Wrapped(const QStringList& paragraphs, int left, int hanging)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QList<TPrintedLine> lines;
        for (QString paragraph : paragraphs) {
            QTextLayout layout(paragraph.replace(u'\t', u"    "_s), Painter.font(), &Printer);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                const int indent = line.textStart() > 0 ? hanging : 0;
                line.setLineWidth(Printer.width() - left - indent - LineHeight);
                lines.append({paragraph.mid(line.textStart(), line.textLength()), indent});
            }
            layout.endLayout();
        }
        return lines;
    }

    void Write(int left, const QList<TPrintedLine>& lines, QFont::Weight weight = QFont::Normal)
    {
        const QFont usual = Painter.font();
        QFont font = usual;
        font.setWeight(weight);
        Painter.setFont(font);
        for (const TPrintedLine& line : lines) {
            if (Line >= EndLine)
                NewPage();
            Painter.drawText(left + line.Indent, Line++ * LineHeight + Painter.fontMetrics().ascent(), line.Text);
        }
        Painter.setFont(usual);
    }

    void NewPage()
    {
        if (!Printer.newPage())
            throw TError(PrintFailed);
        Line = TopLine;
        PictureEnd = 0;
    }

    QPrinter& Printer;
    QPainter Painter;
    int LineHeight = 1;
    int EndLine = 0;
    int Line = TopLine;
    int PictureEnd = 0;
};

// A write that fails leaves the file without its end, or shifts all that follows, so that the cross-reference table
// is not where the end says.
bool IsWholePdf(const QString& path)
{
    constexpr qint64 Tail = 64;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max(file.size() - Tail, qint64{0})))
        return false;
    static const QRegularExpression end(u"startxref\\s+(\\d+)\\s+%%EOF\\s*$"_s);
    const auto match = end.match(QString::fromLatin1(file.read(Tail)));
    bool isNumber = false;
    const qint64 table = match.captured(1).toLongLong(&isNumber);
    return isNumber && table < file.size() && file.seek(table) && file.read(4) == "xref";
}

// Qt writes a PDF itself and notices no write that fails. So it writes a draft beside the chosen file, which takes
// the file's place only once it is whole: a full disk leaves no part of a file, and the file as it was.
class TPdfDraft
{
public:
    explicit TPdfDraft(QPrinter& printer) : Printer(printer), Chosen(printer.outputFileName())
    {
        if (printer.outputFormat() != QPrinter::PdfFormat)
            return;
        try {
            Draft.emplace(Chosen, Placing::Replace);
        } catch (const TCopyError&) {
            throw Failure();
        }
        Printer.setOutputFileName(Written());
    }
    ~TPdfDraft()
    {
        if (Draft)
            Printer.setOutputFileName(Chosen);
    }
    Q_DISABLE_COPY_MOVE(TPdfDraft)

    // Once the printer has ended the file.
    void Place()
    {
        if (!Draft)
            return;
        if (!IsWholePdf(Written()))
            throw Failure();
        try {
            Draft->Place();
        } catch (const TCopyError&) {
            throw Failure();
        }
    }

private:
    TError Failure() const { return TError(PrintFailed + u'\r' + Chosen); }

    // Qt opens the file by its name. Through the draft's own descriptor that is the draft, even if a link had taken
    // its name meanwhile.
    QString Written() const
    {
        const QString own = u"/proc/self/fd/%1"_s.arg(Draft->Handle());
        return QFileInfo::exists(own) ? own : Draft->Path();
    }

    QPrinter& Printer;
    QString Chosen;
    std::optional<TDraft> Draft;
};

// Qt's dialog starts on the default printer whenever there is one, so it would forget a file chosen before; and it
// offers to reverse the order of the sheets, which the print system is not told.
class TPrintDialog : public QPrintDialog
{
public:
    // Building the dialog sets the printer to the default one, so the file is taken first.
    TPrintDialog(QPrinter* printer, QWidget* parent) : TPrintDialog(printer, parent, ChosenFile(*printer)) {}

protected:
    // The dialog has set its choices from the printer by now.
    void showEvent(QShowEvent* event) override
    {
        QPrintDialog::showEvent(event);
        auto* printers = findChild<QComboBox*>(u"printers"_s);
        auto* fileName = findChild<QLineEdit*>(u"filename"_s);
        if (File.isEmpty() || !printers || !fileName)
            return;
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(File);
    }

private:
    TPrintDialog(QPrinter* printer, QWidget* parent, const QString& file) : QPrintDialog(printer, parent), File(file)
    {
        if (auto* reverse = findChild<QWidget*>(u"reverse"_s))
            reverse->hide();
        // Qt tries the file on acceptance by creating it, also where a link of that name leads, outside the folder.
        // A link that leads nowhere is replaced without a question, as Qt replaces it, but goes first.
        if (auto* buttons = findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly)) {
            connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton* button) {
                const auto* fileName = findChild<QLineEdit*>(u"filename"_s);
                const QFileInfo file(fileName && fileName->isEnabled() ? fileName->text() : QString());
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && file.isSymLink() && !file.exists())
                    QFile::remove(file.filePath());
            });
        }
        // Qt's own chooser of the file would read a typed name with a double quote as a list of names.
        auto* browse = findChild<QToolButton*>(u"fileBrowser"_s);
        if (browse && findChild<QLineEdit*>(u"filename"_s) && findChild<QComboBox*>(u"printers"_s)) {
            disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
            connect(browse, &QAbstractButton::clicked, this, &TPrintDialog::ChooseOutputFile);
        }
    }

    // As Qt's own chooser does, it starts at the file named and leaves the question of replacing it to printing.
    void ChooseOutputFile()
    {
        auto* fileName = findChild<QLineEdit*>(u"filename"_s);
        auto* printers = findChild<QComboBox*>(u"printers"_s);
        const QString named = fileName->text();
        const auto chosen = TDesktopDialogs(Messages::Unasked)
                                .ChooseFileToSave({.Title = tr("Print To File ..."),
                                                   .Directory = DirectoryOf(named),
                                                   .FileName = FileNameOf(named),
                                                   .AskBeforeReplacing = false});
        if (!chosen)
            return;
        fileName->setText(*chosen);
        printers->setCurrentIndex(printers->count() - 1);
    }

    static QString ChosenFile(const QPrinter& printer)
    {
        return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    }

    QString File;
};

} // namespace

void TPrintout::ChoosePrinter()
{
    TPrintDialog dialog(&Printer(), Window);
    dialog.setWindowTitle(u"Выбор принтера"_s);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Qt has one dialog for both jobs, and its button would promise to print.
    const auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly);
    if (QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
        accept->setText(u"OK"_s);
    dialog.exec();
}

void TPrintout::Print(TOpenTest& test, const QFont& textFont, const TListAnswers& listAnswers)
{
    QPrinter& printer = Printer();
    printer.setDocName(u"Kavnor"_s);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(test.Position() + 1, test.Position() + 1);
    TPrintDialog dialog(&printer, Window);
    dialog.setMinMax(1, test.Count());
    // The print server would apply a list typed there to the sheets, not to the questions.
    for (const QString& name : {u"pagesRadioButton"_s, u"pagesLineEdit"_s}) {
        if (auto* listOfSheets = dialog.findChild<QWidget*>(name))
            listOfSheets->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return;

    const TCursorScope hourglass;
    TPdfDraft file(printer);
    TPages pages(printer, textFont);
    for (int position = 0; position < test.Count(); ++position) {
        if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().contains(position + 1))
            continue;
        const TQuestion question = test.Question(position);
        const QImage picture = DecodePicture(question.Picture);
        QStringList answers;
        if (question.Kind == QuestionKind::Feedback)
            answers << QString(); // the log of hints, still empty
        else if (!HotSpotsOf(question, picture.size()))
            answers = question.Kind == QuestionKind::Closed ? listAnswers(position, question)
                                                            : ItemTexts(question, Side::Left);
        pages.Add(position + 1, question.Text, picture, answers);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    pages.Finish();
    file.Place();
}

QPrinter& TPrintout::Printer()
{
    if (!ChosenPrinter)
        ChosenPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *ChosenPrinter;
}

} // namespace player
