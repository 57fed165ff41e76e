#pragma once

namespace wb {

// The radio buttons of "Тип адресации". None only until start-up selects natural addressing.
enum class AddressKind { None, Natural, Forced };

// A forced-addressing option: its check box is ticked, and offered (enabled) or withdrawn.
struct AddressOption {
    bool ticked = false;
    bool offered = true;

    friend bool operator==(const AddressOption&, const AddressOption&) = default;
};

struct AddressingMode {
    AddressKind kind = AddressKind::None;
    AddressOption oneAddress; // "с одним адресом"
    AddressOption twoAddress; // "с двумя адресами"

    friend bool operator==(const AddressingMode&, const AddressingMode&) = default;
};

// What the next-address rule reads, and nothing else.
constexpr bool IsNatural(const AddressingMode& mode) {
    return mode.kind == AddressKind::Natural;
}
constexpr bool TwoAddressRuleInForce(const AddressingMode& mode) {
    return mode.twoAddress.offered;
}
constexpr bool OneAddressRuleInForce(const AddressingMode& mode) {
    return mode.oneAddress.offered;
}

} // namespace wb
