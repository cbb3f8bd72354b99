#pragma once

// A control of a card that follows an attribute of the shown accommodation:
// it shows the attribute again when it changed elsewhere, and commits what
// the owner is typing when the card goes away.
class SaisieCarte
{
public:
    virtual ~SaisieCarte() = default;
    // The record may have changed: show it, unless the owner is editing.
    virtual void actualiser() = 0;
    // The card is about to go: commit an edit in progress, then ignore every
    // later event (the widget may outlive the card for a moment).
    virtual void terminerSaisie() = 0;
};
