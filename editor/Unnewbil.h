// The window behind RUNNEWBILET, in which a teacher writes questions into the bank.
#pragma once

#include "desktop/Form.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace editor {

class TAnswerPage;
class TDifficultyPage;
class TFormBigPicture;
class TFormMath;
class TFormView;
class TKeyPage;
class TLinkPanel;
class TMediaPage;
class TTopicPage;

// Each page keeps its share of the question. The window joins them, and moves questions to and from the bank.
class TFormNewBilet : public TForm
{
    Q_OBJECT

public:
    explicit TFormNewBilet(TLibraryContext& context);

private:
    QLayout* BuildBottomBar();
    void ConnectPages();
    void keyPressEvent(QKeyEvent* event) override;
    void FormShow() override;
    void FormClose() override;

    void ChangeKind(int tab);
    void ChangePage();

    TQuestion TypedQuestion() const;
    bool CheckComplete(const TQuestion& question);
    void SaveQuestion();
    void RewriteQuestion();
    QString LossWarning(int position);
    void MakeCurrent(int savedPosition);
    std::optional<int> NearestToCurrent();
    void FillFromCurrent();
    void Browse();

    QFont MemoFont;
    TFormMath* FormMath;
    TFormBigPicture* FormBigPicture;
    TFormView* FormView;
    TAnswerPage* AnswerPage;
    TMediaPage* MediaPage;
    TLinkPanel* Links;
    TDifficultyPage* DifficultyPage;
    TTopicPage* TopicPage;
    TKeyPage* KeyPage;
    QTabWidget* MainPages;
    QTabBar* KindTabs;
    QLabel* SubjectLabel;
    QLabel* TopicLabel;
    QPushButton* SaveButton;

    std::optional<Bookmark> Origin; // the question that the fields were filled from, or saved as
    bool OnAnswerPage = true;
    bool PickerWasOpen = false;
};

void RunNewBilet(TLibraryContext& context);

} // namespace editor
