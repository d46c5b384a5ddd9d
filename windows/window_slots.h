#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <map>

// The registry slots of window kinds the workbench itself does not name
// (the lesson labs'): one per window class, filled by the main window's
// action and emptied when the window goes or closes.
class TWindowSlots final {
public:
    template <typename TForm> TForm* Find() const
    {
        const auto it = m_slots.find(&TForm::staticMetaObject);
        return it == m_slots.end() ? nullptr : static_cast<TForm*>(it->second.data());
    }

    template <typename TForm> void Put(TForm* form) { m_slots[&TForm::staticMetaObject] = form; }

    // A closing window empties its own slot before it goes.
    void Empty(const QWidget* form)
    {
        for (auto& [kind, slot] : m_slots)
            if (slot == form)
                slot = nullptr;
    }

private:
    std::map<const QMetaObject*, QPointer<QWidget>> m_slots;
};
