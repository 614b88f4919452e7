// A teacher's actions in the question editor, on the sample bank.
#pragma once

#include "editor/Unnewbil.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QPlainTextEdit>

class TQuestionEditorTest : public TSampleTest
{
protected:
    // Opens the editor, runs `work` in it and closes it.
    void InEditor(const std::function<void()>& work);

    void OpenPage(const QString& caption) { Choose(*Window, "MainPages", caption); }
    void ChooseKind(QuestionKind kind);
    void ChooseTopic(const QString& subject, int topic);
    // Brings the memo into view, on whichever pages it lies.
    QPlainTextEdit& OpenMemo(const char* name);
    void Write(const char* memo, const QString& text);
    QStringList LinesOf(const char* memo) { return MemoLines(&Find<QPlainTextEdit>(*Window, memo)); }
    void Toggle(const char* list, const QList<int>& items);
    void Press(const char* button) { Click(*Window, button); }

    // These two give the question as the bank holds it afterwards.
    TQuestion Save();
    TQuestion Rewrite();
    void Fill();

    TQuestion Current() { return Bank.Questions().Read(Settings.CurrentQuestion()); }
    std::vector<TQuestion> AllQuestions();
    void MakeCurrent(QuestionKind kind);

    QWidget* Window = nullptr;
};

void PrintTo(const TQuestion& question, std::ostream* out);
