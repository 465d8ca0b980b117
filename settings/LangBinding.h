#pragma once
// The language can change while windows are open. A text that an object
// keeps showing (a caption, a hint, a menu item) is set through BindText,
// which sets it now and again after every change of language for as long
// as the object lives. Texts made at the moment they are shown (messages,
// menus built on opening) need nothing: LangText already answers in the
// current language.

#include "settings/LangText.h"

#include <QtCore/QObject>

#include <functional>

// Object's Property ("text", "toolTip", "title", "windowTitle", ...) := Make().
void BindText(QObject* Object, const char* Property, std::function<QString()> Make);
// Object's Property := the text Id, with ":" appended when asked.
void BindText(QObject* Object, const char* Property, TTextId Id, bool WithColon = false);

// Runs Action after every change of language while Owner lives (for what a
// property cannot carry: window captions built from several pieces, fonts).
void WhenLanguageChanges(QObject* Owner, std::function<void()> Action);

// Switches every bound text to the language Index (0 Chinese, 2 English)
// and keeps the choice for the next start; AppTitle and Qt's own texts
// follow.
void ApplyLanguage(int Index);
// Qt's own texts in the language of LangIndex (Qt's translations, when
// installed; English otherwise).
void ApplyToolkitLanguage();
