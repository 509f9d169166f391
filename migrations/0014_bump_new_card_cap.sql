UPDATE pet_state SET new_card_cap = 10 WHERE new_card_cap = 5;
