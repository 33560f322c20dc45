// The mnemonic letter of a label: the character after its first single
// '&' ("&&" stands for a plain '&').
#pragma once

// Whether `typed` is the label's mnemonic, without regard to case.
bool IsMnemonicOf(const char *label, char typed);
