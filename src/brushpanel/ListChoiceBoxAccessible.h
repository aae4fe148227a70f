#pragma once

namespace brushpanel {

// Makes assistive tools see every ListChoiceBox as a combo box whose children are
// its edit field and, only while the list is open, the list with its entries. A
// closed list stays out of the tree, so a tool that walks the panel reads a few
// objects, not one per entry. Safe to call more than once.
void installListChoiceBoxAccessible();

} // namespace brushpanel
