// The editor's message texts.
#pragma once

// Supplies fixed wording for the editor's errors; this first text needs one integer argument, the
// rejected index, for its %d.
inline constexpr char SInvalidStringListIndex[] = "Invalid stringlist index %d";
inline constexpr char STooManyLines[] = "Too many lines";
inline constexpr char SLineTooLong[] = "Line too long";
inline constexpr char SShortcutAlreadyExists[] = "Shortcut already exists";
inline constexpr char SPatternIsEmpty[] = "Pattern is empty";
