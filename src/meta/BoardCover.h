// BoardCover: what a panel over the merge board does to the board under it. While a
// panel covers it, the board takes no touches and the header shows the coin purse in
// place of the player's level; uncovering gives both back.
#pragma once

class BoardCover {
public:
    static void Cover();
    static void Uncover();
};
